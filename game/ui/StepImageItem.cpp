// StepImageItem: the tutorial's pictured step and its highlight (see the header).
#include "game/ui/StepImageItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void StepImageItem::Start() {
    Init();
}

void StepImageItem::Init() {
    // Both Start and ChangeBg come through here, and only the first call does the work.
    if (isInit) return;
    isInit = true;
    _transform = transform();
    rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    if (engine::GameObject* bg = engine::FindChildOrWarn(*this, kBgPath))
        bgImage = bg->GetComponent<engine::Image>();
    if (bgImage) bgImage->color = {1, 1, 1, 0};
}

void StepImageItem::ChangeBg(bool isShowBg) {
    // Initialising first matters: otherwise a later Start would hide a highlight that had just
    // been switched on.
    Init();
    if (bgImage) bgImage->color = {1, 1, 1, isShowBg ? 1.0f : 0.0f};
}

engine::Vector2 StepImageItem::GetRectPos() const {
    // Being const, this cannot call Init, so before initialisation it looks the rect up itself;
    // without one it returns a zero vector.
    if (rectTransform) return rectTransform->anchoredPosition;
    if (const auto* rt = gameObject()->GetComponent<engine::RectTransform>())
        return rt->anchoredPosition;
    return {};
}
