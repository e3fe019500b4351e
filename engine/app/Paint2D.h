// Paint2D: fills the frame's 2D list, the one function the desktop app, the screenshot tests
// and the browser call once per drawn frame, after the ticks: it clears the list, paints the
// scene's canvases (engine/ui: lowest sortingOrder first, parents before children, later
// siblings on top; objects off screen are skipped; masks give clip rects), then adds the
// overlays (Overlays::Paint). A null scene paints the overlays only. The list keeps its
// capacity, so a steady frame allocates nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Scene;

void Paint2D(const Scene* scene, DrawList2D& list, Vector2 screenSize);

}  // namespace engine
