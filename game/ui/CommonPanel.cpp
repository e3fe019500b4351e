// CommonPanel: the currency bar (see the header).
#include "game/ui/CommonPanel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/ball/DiamondEffect2.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/UiCalls.h"

namespace {

// Returns null when either the child or its Animator is missing; Restart accepts that, so a
// missing part merely drops its animation.
engine::Animator* FindAnimator(const engine::Component& owner, const char* path) {
    engine::GameObject* go = engine::FindChildOrWarn(owner, path);
    return go ? go->GetComponent<engine::Animator>() : nullptr;
}

// Back to the first frame of the current state, at the given speed.
void Restart(engine::Animator* anim, float speed) {
    if (!anim) return;
    const std::string& state = anim->GetCurrentState();
    if (!state.empty()) anim->Play(state, 0);
    anim->speed = speed;
}

}  // namespace

void CommonPanel::Start() {
    starAnim = FindAnimator(*this, kStarPath);
    diamondAnim = FindAnimator(*this, kDiamondPath);
    // Speed 0 holds both icons on their first frame until PlayDiamondEffect restarts them at speed
    // 1.
    Restart(starAnim, 0);
    Restart(diamondAnim, 0);
    // The burst is looked up by name across the scene, not below this panel. If it is absent, the
    // icon animations still play.
    if (engine::GameObject* fx = engine::GameObject::Find(kEffectName))
        diamondEffect2 = fx->GetComponent<DiamondEffect2>();
    engine::GameObject* text = engine::FindChildOrWarn(*this, kJewelTextPath);
    jewelText = text ? text->GetComponent<engine::Text>() : nullptr;
    addDiamondButton = engine::FindChildOrWarn(*this, kAddButtonPath);
    if (PlayerInfo* info = PlayerInfo::Instance()) {
        infoHandle =
            info->PlayerInfoUpDateEvent.Add([this](PlayerInfoType t) { PlayerInfoUpDateEvent(t); });
        // The event reports later changes only, so the present count is written once by hand.
        if (jewelText) jewelText->text = std::to_string(info->Coin());
    }
    Show();
}

void CommonPanel::OnDestroy() {
    // The subscription captures this and must go before the panel does. The profile may already be
    // gone at this point, hence the check.
    if (PlayerInfo* info = PlayerInfo::Instance()) info->PlayerInfoUpDateEvent.Remove(infoHandle);
    PanelBase::OnDestroy();
}

void CommonPanel::PlayerInfoUpDateEvent(PlayerInfoType infoType) {
    // Only Coin and All can change the gem count. The event carries no amount, so the new value is
    // read back from the profile.
    if (infoType != PlayerInfoType::All && infoType != PlayerInfoType::Coin) return;
    PlayerInfo* info = PlayerInfo::Instance();
    if (info && jewelText) jewelText->text = std::to_string(info->Coin());
}

void CommonPanel::PlayDiamondEffect() {
    Restart(starAnim, 1);
    Restart(diamondAnim, 1);
    // Merely raises a flag; DiamondEffect2 runs the burst itself.
    if (diamondEffect2) diamondEffect2->isPlayAnim = true;
}

void CommonPanel::OnAddJewelButtonClick() {
    UiCalls::Click();
    // Opens the shop by a direct call, without raising a panel through UIStateEvent.
    if (ShopPanel* shop = ShopPanel::Instance()) shop->Show();
}
