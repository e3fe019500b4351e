// Canvas: the root of a tree of UI objects, laid out for the 720x1280 portrait reference and
// scaled to the screen.
//
// Scaling rule: scale = min(screenWidth / 720, screenHeight / 1280), so the whole reference
// always fits; the canvas's rectangle is then the whole screen in canvas units
// (screenWidth / scale x screenHeight / scale), with its pivot and origin at the screen's
// centre. A child pinned at the centre with the size 720x1280 is the reference area, centred,
// letterboxed on a wide or tall screen; a child stretched over the canvas, or a bar anchored
// to its top or bottom, reaches the screen's edges. Examples: 720x1280 scale 1; 1080x1920
// scale 1.5; 1080x2400 scale 1.5 with a canvas of 720x1600; 1920x1080 (a desktop window on
// its side) scale 0.84375 with a canvas of about 2275x1280.
//
// The canvas's own Transform values are not used (a canvas covers the screen), nor a
// RectTransform on its object. Canvases are drawn lowest sortingOrder first (ties: the order
// they were created) and hit from the top one down. A canvas inside another canvas's tree is
// just part of that tree. An inactive canvas object, or a disabled Canvas, draws nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scene;

class Canvas : public Component {
public:
    BALLHOP_COMPONENT(Canvas)

    static constexpr Vector2 kReferenceResolution{720, 1280};

    int sortingOrder = 0;

    // Canvas units to screen pixels for a screen of this size (the rule above).
    static float ScaleFor(Vector2 screenSize);
    // The map from the canvas's frame (origin at the screen's centre, canvas units) to screen
    // pixels, and the canvas's rectangle in its own frame.
    static UiMatrix ToScreen(Vector2 screenSize);
    static Rect CanvasRect(Vector2 screenSize);
    // A point of the 720x1280 reference (origin bottom-left) on the screen, and back.
    static Vector2 ReferenceToScreen(Vector2 reference, Vector2 screenSize);
    static Vector2 ScreenToReference(Vector2 screen, Vector2 screenSize);
    // The current screen (Screen::width x Screen::height) as a vector.
    static Vector2 CurrentScreenSize();

    // The root canvases of a scene that draw, lowest sortingOrder first. Reuses `out`.
    static void RootCanvases(const Scene* scene, std::vector<Canvas*>& out);

    ~Canvas() override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
