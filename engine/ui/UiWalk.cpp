/*
 * Walks the UI tree depth first and hands a visitor each node with its inherited state worked out.
 * UiWalk starts a node per root canvas; VisitNode folds in the object's own group and selectable,
 * calls the visitor, then builds the children's nodes from this one and recurses. Every child gets
 * a fresh node, so changes reach descendants but not siblings.
 */
#include "engine/ui/UiWalk.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

struct Walk {
    Vector2 screen;
    Rect farBox;  // outside it a rectangle counts as parked
    UiVisit visit;
    void* context;
};

void VisitNode(const Walk& w, UiNode& node) {
    GameObject* go = node.object;
    if (const auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled) {
        node.alpha *= group->alpha;
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    if (const auto* sel = go->GetComponent<Selectable>(); sel && sel->enabled) {
        node.selectable = sel;
        const float s = sel->CurrentScale();
        // Multiplied on the right, the scale acts in the object's own frame, about its pivot;
        // stored before the visit, it also reaches the children.
        if (s != 1.0f) node.toScreen = node.toScreen * UiMatrix::Scale({s, s});
    }
    w.visit(node, w.context);

    const auto& children = go->transform()->children();
    if (children.empty()) return;
    Rect childClip = node.clip;
    // The mask clips the children and not its own object, which was visited with the clip from
    // above. A rotated mask clips to its axis-aligned bounds.
    if (const auto* mask = go->GetComponent<Mask>(); mask && mask->enabled) {
        Vector2 c[4];
        UiCorners(node.toScreen, node.localRect, c);
        childClip = UiIntersectClip(node.clip, UiBounds(c));
        if (!UiOverlaps(childClip, w.farBox)) return;  // nothing shows through
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Transform* t = children[i];
        GameObject* child = t->gameObject();
        if (!child->activeSelf() || child->destroyPending()) continue;
        UiNode next;
        next.object = child;
        UiMatrix toParent;
        UiLocalLayout(*t, node.localRect, toParent, next.localRect);
        next.toScreen = node.toScreen * toParent;
        Vector2 c[4];
        UiCorners(next.toScreen, next.localRect, c);
        if (!UiOverlaps(UiBounds(c), w.farBox))
            continue;  // parked far away: neither it nor its children are on screen
        next.clip = childClip;
        next.alpha = node.alpha;
        next.interactable = node.interactable;
        next.blocksRaycasts = node.blocksRaycasts;
        next.selectable = node.selectable;
        VisitNode(w, next);
    }
}

}  // namespace

void UiWalk(const Scene* scene, Vector2 screenSize, UiVisit visit, void* context) {
    if (!scene || !visit) return;
    static std::vector<Canvas*> shared;
    static int depth = 0;
    std::vector<Canvas*> nested;  // only used if a visitor walks again (never in the game)
    // The shared list keeps its storage between walks; a nested walk needs its own because the
    // outer loop is still going through the shared one.
    std::vector<Canvas*>& canvases = depth == 0 ? shared : nested;
    ++depth;
    Canvas::RootCanvases(scene, canvases);
    // For a 720x1280 screen the far box runs from -720 to 1440 across and from -1280 to 2560 up.
    Walk w{screenSize,
           {-screenSize.x, -screenSize.y, screenSize.x * 3, screenSize.y * 3},
           visit,
           context};
    for (Canvas* canvas : canvases) {
        UiNode root;
        root.object = canvas->gameObject();
        root.toScreen = Canvas::ToScreen(screenSize);
        root.localRect = Canvas::CanvasRect(screenSize);
        VisitNode(w, root);
    }
    --depth;
}

bool UiNodeContains(const UiNode& node, Vector2 screen) {
    if (node.clip.width > 0 && !node.clip.Contains(screen)) return false;
    UiMatrix inv;
    // The point is mapped back into the node's frame, so a rotated rectangle is tested exactly; a
    // map without an inverse contains no point.
    if (!node.toScreen.Inverse(inv)) return false;
    return node.localRect.Contains(inv.Apply(screen));
}

Rect UiIntersectClip(const Rect& a, const Rect& b) {
    if (a.width <= 0 && a.height <= 0) return b;
    if (b.width <= 0 && b.height <= 0) return a;
    // Spans of 0 to 100 and 50 to 200 meet at 50 with width 50.
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // An empty overlap stays a tiny positive box far away, so it never reads as "no clip".
    if (x1 <= x0 || y1 <= y0) return {-1e9f, -1e9f, 1e-3f, 1e-3f};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
