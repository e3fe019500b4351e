// ShowModelPanel: the show-model dialog (see the header).
#include "game/ui/ShowModelPanel.h"

#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "game/ball/Camera2Controller.h"
#include "game/ball/EmojiCtrl.h"
#include "game/profile/PlayerInfo.h"
#include "game/scene/BallBuilder.h"
#include "game/ui/NinePatten.h"
#include "game/ui/UiCalls.h"

using engine::GameObject;

namespace {

engine::Animator* AnimatorAt(const engine::Component& owner, const char* path) {
    // A missing ray or animator gives null without a warning, and SetSpeed then skips it.
    engine::Transform* t = owner.transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void ShowModelPanel::Awake() {
    PanelBase::Awake();
    m_UIPanelType = UIPanelType::ShowModelPanel;
}

void ShowModelPanel::Start() {
    m_UIPanelType = UIPanelType::ShowModelPanel;
    _animator1 = AnimatorAt(*this, "Bg/Bg (0)");
    _animator2 = AnimatorAt(*this, "Bg/Bg (1)");
    // Holds the rays still until Show sets them going at half speed.
    SetSpeed(0);
    soundName = {"exclamation_Pos_21疑惑疑问哦？", "exclamation_Pos_22疑惑疑问加长哦？"};
    if (engine::Transform* t = transform()->Find("Bg/Model"))
        modelImage = t->gameObject()->GetComponent<engine::Image>();
    Camera2Controller* cam = Camera2Controller::Instance();
    // The sprite covers the whole square stage texture and is made once, here. Without a camera or
    // a texture at this point the image keeps the sprite it had.
    if (modelImage && cam && cam->StageTexture()) {
        const auto size = static_cast<float>(Camera2Controller::kTextureSize);
        modelImage->sprite = std::make_shared<engine::Sprite>("ShowModelStage", cam->StageTexture(),
                                                              engine::Rect{0, 0, size, size});
    }
}

void ShowModelPanel::SetSpeed(float speed) {
    if (_animator1) _animator1->speed = speed;
    if (_animator2) _animator2->speed = speed;
}

void ShowModelPanel::Show() {
    SetSpeed(kAnimSpeed);
    PanelBase::Show();
    soundIndex = engine::Random::Range(0, static_cast<int>(soundName.size()));
    // The bounds test also covers an empty list, which is what Show finds if it runs before Start
    // has filled in the names: no sound is played then.
    if (soundIndex >= 0 && soundIndex < static_cast<int>(soundName.size()))
        UiCalls::Sound(soundName[static_cast<std::size_t>(soundIndex)]);
    pending = true;
}

void ShowModelPanel::Hide() {
    if (UIManager::Instance()) UIManager::Instance()->SetNowUIPanelType(UIPanelType::CollectPanel);
    PanelBase::Hide();
    // A panel closed in the frame it was opened must not have its copy made by LateUpdate
    // afterwards.
    pending = false;
    if (shown) GameObject::Destroy(shown);
    shown = nullptr;
    // Forgets whose copy it was, along with the copy itself, so the next opening builds a new one.
    shownMain = shownSub = -1;
}

void ShowModelPanel::OnCloseButtonClick() {
    UiCalls::Click();
    // The camera goes off first, before Hide destroys the copy it films.
    if (Camera2Controller* cam = Camera2Controller::Instance()) cam->HideCamera();
    if (UIManager::Instance()) UIManager::Instance()->SetNowUIPanelType(UIPanelType::CollectPanel);
    SetSpeed(0);
    Hide();
}

// The stage's copy of the ball, on the icon layer that only the show-model camera and the
// icon grids see (the grids look elsewhere).
void ShowModelPanel::PutOnStage(int mainId, int subId) {
    // Showing the same ball again keeps the copy on the stage. The test on `shown` matters: after
    // a failed Instantiate the ids are already recorded, and without it a later call for that ball
    // would not try again.
    if (shown && shownMain == mainId && shownSub == subId) return;
    if (shown) GameObject::Destroy(shown);
    shown = engine::Templates::Instantiate(BallBuilder::ModelPath(mainId, subId));
    shownMain = mainId;
    shownSub = subId;
    if (!shown) return;
    shown->transform()->localPosition = Camera2Controller::kStagePos;
    _9Patten::setItemLayer(shown, Camera2Controller::kStageLayer);
    // Models without an EmojiCtrl keep the face they have.
    if (auto* face = shown->GetComponent<EmojiCtrl>()) face->ChangeEmoji(emojiList::kaizuixiao);
}

void ShowModelPanel::LateUpdate() {
    if (pending) {
        // Cleared before the lookup, so each Show gets one attempt, even when there is no
        // PlayerInfo.
        pending = false;
        if (PlayerInfo* info = PlayerInfo::Instance())
            PutOnStage(info->NowModelInfo().mainID, info->NowModelInfo().subID);
    }
    if (shown && IsOnScreen()) {
        // Taken from the running clock, not from the opening, so the swing can begin at any point
        // of its cycle.
        const float angle = static_cast<float>(engine::Time::time()) * kTurnPerSecond;
        // A slow swing to either side, so the face always looks out of the picture.
        const float swing = 35.0f * std::sin(angle * 0.0174533f);
        shown->transform()->localRotation = engine::Quaternion::Euler(0, swing, 0);
    }
}
