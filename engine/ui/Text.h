// Text: a UTF-8 text laid out in the object's rectangle. fontSize is in canvas units (it
// scales with the canvas and the object's scale); lines are about 1.2 x fontSize high;
// alignment places the block in the box; wrap breaks lines at spaces to fit the width (off:
// one line per '\n', running over the edges); outlineColor draws a soft outline (alpha 0:
// none). The drawn item points at `text`: change it during the frame, never while painting.
// A Text is a raycast target by default like any graphic; that is harmless on a button's
// label, since the press goes to the button above it.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    BALLHOP_COMPONENT(Text)

    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    Color outlineColor = Color::clear();

    void Paint(DrawList2D& list, const UiPaintContext& ctx) const override;
};

}  // namespace engine
