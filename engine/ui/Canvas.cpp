/*
 * Maps between canvas units, the reference area and screen pixels, and picks the canvases of a
 * scene that get drawn. Every mapping takes its scale from ScaleFor, so they agree for a given
 * screen size. Awake puts a canvas in a shared registry, and OnDestroy or the destructor takes it
 * out. RootCanvases filters and sorts that registry afresh on each call, so a changed sortingOrder
 * or active state needs no notification.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Every awoken canvas, in the order they awoke (the tie-break of sortingOrder).
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

// The canvas's enabled flag is not looked at here, so an inner canvas does not become a root when
// the outer one is disabled.
bool HasCanvasAbove(const Transform* t) {
    for (const Transform* p = t->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

float Canvas::ScaleFor(Vector2 screenSize) {
    const float s =
        std::min(screenSize.x / kReferenceResolution.x, screenSize.y / kReferenceResolution.y);
    // A screen of zero width or height would give 0, and CanvasRect and ScreenToReference divide
    // by this.
    return s > 0 ? s : 1.0f;
}

UiMatrix Canvas::ToScreen(Vector2 screenSize) {
    const float s = ScaleFor(screenSize);
    return {s, 0, 0, s, screenSize.x * 0.5f, screenSize.y * 0.5f};
}

Rect Canvas::CanvasRect(Vector2 screenSize) {
    const float s = ScaleFor(screenSize);
    const float w = screenSize.x / s, h = screenSize.y / s;
    // For 1080x2400 the scale is 1.5, giving {-360, -800, 720, 1600}.
    return {-w * 0.5f, -h * 0.5f, w, h};
}

Vector2 Canvas::ReferenceToScreen(Vector2 reference, Vector2 screenSize) {
    const Vector2 fromCentre = reference - kReferenceResolution * 0.5f;
    return ToScreen(screenSize).Apply(fromCentre);
}

Vector2 Canvas::ScreenToReference(Vector2 screen, Vector2 screenSize) {
    const float s = ScaleFor(screenSize);
    return (screen - screenSize * 0.5f) / s + kReferenceResolution * 0.5f;
}

Vector2 Canvas::CurrentScreenSize() {
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

void Canvas::RootCanvases(const Scene* scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry()) {
        GameObject* go = c->gameObject();
        if (!c->enabled || go->scene() != scene || go->destroyPending() ||
            !go->activeInHierarchy() || HasCanvasAbove(go->transform()))
            continue;
        out.push_back(c);
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (painting runs
    // every frame and must not allocate); there are only a few canvases.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        // The strict comparison stops at equal orders, which keeps ties in registry order.
        for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

void Canvas::Awake() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

Canvas::~Canvas() {
    // The destructor covers a canvas that goes away without OnDestroy; removing it twice does
    // nothing.
    OnDestroy();
}

void Canvas::OnDestroy() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace engine
