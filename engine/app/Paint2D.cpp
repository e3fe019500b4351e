/*
 * Rebuilds the draw list from nothing: the UI walk hands over one node at a time, and each visible
 * graphic adds its own drawing under that node's transform, clip and alpha. Overlays go in last,
 * so they cover the scene.
 */
#include "engine/app/Paint2D.h"

#include "engine/core/GameObject.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

struct PaintJob {
    DrawList2D* list;
    Vector2 screen;
};

void PaintVisit(const UiNode& node, void* context) {
    const auto* job = static_cast<const PaintJob*>(context);
    const auto* g = node.object->GetComponent<Graphic>();
    if (!g || !g->enabled || node.alpha <= 0) return;
    UiPaintContext ctx;
    ctx.toScreen = node.toScreen;
    ctx.localRect = node.localRect;
    ctx.clip = node.clip;
    ctx.alpha = node.alpha;
    ctx.screenSize = job->screen;
    // Only the graphic its selectable has as target takes the state tint; a label on the same
    // button keeps the context's default.
    if (node.selectable && node.selectable->ResolvedTarget() == g)
        ctx.tint = node.selectable->CurrentTint();
    g->Paint(*job->list, ctx);
}

}  // namespace

void Paint2D(const Scene* scene, DrawList2D& list, Vector2 screenSize) {
    list.Clear();
    if (scene) {
        PaintJob job{&list, screenSize};
        UiWalk(scene, screenSize, &PaintVisit, &job);
    }
    Overlays::Paint(list, screenSize);
}

}  // namespace engine
