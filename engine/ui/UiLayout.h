// The layout arithmetic shared by RectTransform, the walk and the controls (engine-internal).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A transform's rectangle in its own frame and the map from its frame to its parent's, given
// the parent's rectangle (RectTransform.h tells the rule; no RectTransform: stretched).
void UiLocalLayout(const Transform& t, const Rect& parentRect, UiMatrix& toParent, Rect& localRect);
// The four corners of a rectangle through a map, counter-clockwise from the lower-left one.
void UiCorners(const UiMatrix& m, const Rect& r, Vector2 out[4]);
// The axis-aligned box that holds four points.
Rect UiBounds(const Vector2 c[4]);
// Whether two boxes overlap (touching edges do not).
bool UiOverlaps(const Rect& a, const Rect& b);

}  // namespace engine
