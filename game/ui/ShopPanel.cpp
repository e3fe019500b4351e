// ShopPanel: the gem shop's opening and closing (see the header).
#include "game/ui/ShopPanel.h"

#include "engine/tween/Tween.h"
#include "game/ui/UiCalls.h"

void ShopPanel::Start() {
    bgObj = engine::FindChildOrWarn(*this, "Bg");
}

void ShopPanel::Show() {
    _transform->localPosition = _startPos;
    if (!bgObj) return;
    engine::Tween::Stop(bgObj);  // a closing cut short must not park the panel afterwards
    bgObj->transform()->localScale = {1, 1, 1};  // an opening cut short must not shrink it
    engine::Tween::ScaleFrom(
        bgObj,
        {.scale = engine::Vector3{0, 0, 0}, .time = kPopTime, .ease = engine::Ease::OutBounce});
}

void ShopPanel::Hide() {
    if (!bgObj) {
        AnimEnd();
        return;
    }
    engine::Tween::Stop(bgObj);  // the bounce in, if the shop is closed during it
    engine::Tween::ScaleTo(bgObj, {.scale = engine::Vector3{0, 0, 0},
                                   .time = kCloseTime,
                                   .ease = engine::Ease::InExpo,
                                   .onComplete = [this] { AnimEnd(); }});
}

void ShopPanel::AnimEnd() {
    PanelBase::Hide();
}

void ShopPanel::OnCloseButtonClick() {
    UiCalls::Click();
    Hide();
}

void ShopPanel::OnNoAdvertisingClick() {
    UiCalls::Click();
}
