// ShopPanel: the gem shop's opening (see the header).
#include "game/ui/ShopPanel.h"

#include "engine/tween/Tween.h"

void ShopPanel::Start() {
    bgObj = engine::FindChildOrWarn(*this, "Bg");
}

void ShopPanel::Show() {
    _transform->localPosition = _startPos;
    if (!bgObj) return;
    bgObj->transform()->localScale = {1, 1, 1};  // an opening cut short must not shrink it
    engine::Tween::ScaleFrom(
        bgObj,
        {.scale = engine::Vector3{0, 0, 0}, .time = kPopTime, .ease = engine::Ease::OutBounce});
}
