// ModelItem and ModelItemList: the entries of the ball groups (see the headers).
#include "game/ui/ModelItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ball/Camera2Controller.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/AllModelList.h"
#include "game/ui/ModelItemList.h"
#include "game/ui/ShowModelPanel.h"
#include "game/ui/UiCalls.h"
#include "game/ui/UnLockPanel.h"

using engine::GameObject;

namespace {

// Gives null when the child at that path is missing, so the fields set from it may be null and are
// tested before each use.
template <class T>
T* ChildComponent(const engine::Component& owner, const char* path) {
    engine::Transform* t = owner.transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- the group --------------------------------------------------------------------------------

void ModelItemList::UpdateGetNum() {
    // getModelNum is taken as it stands, not counted from the entries, so it must be brought up to
    // date before this call. The text is kept even when there is no label to show it.
    unlockNumText = std::to_string(getModelNum) + "/" + std::to_string(modelItemList.size());
    if (unlockNumLabel) unlockNumLabel->text = unlockNumText;
}

void ModelItemList::Start() {
    // The counter "Title (id)/UnlockNumText" on the group's page, when the scene has not
    // handed it over.
    engine::Transform* page = transform()->parent() ? transform()->parent()->parent() : nullptr;
    // A label handed over by the scene wins. Without a grandparent or the named child the label
    // stays null, and UpdateGetNum still fills unlockNumText.
    if (!unlockNumLabel && page) {
        const std::string path = "Title (" + std::to_string(id) + ")/UnlockNumText";
        if (engine::Transform* t = page->Find(path))
            unlockNumLabel = t->gameObject()->GetComponent<engine::Text>();
    }
    UpdateGetNum();
}

// ---- the entry --------------------------------------------------------------------------------

void ModelItem::Start() {
    // The lookups come first: ShowOwned and SetChooseImage below work on _bg, buyICO and _choose,
    // and quietly do nothing to those that are null.
    _toggle = gameObject()->GetComponent<engine::Button>();
    _bg = gameObject()->GetComponent<engine::Image>();
    _choose = ChildComponent<engine::Image>(*this, "Choose");
    if (engine::Transform* price = transform()->Find("PriceImage")) buyICO = price->gameObject();
    coinText = ChildComponent<engine::Text>(*this, "PriceImage/Text");
    if (_toggle) _toggle->onClick.Add([this] { OnChanegModelClick(); });
    // A sign-in ball has no price to write, so its label keeps the text from the scene.
    if (coinText && !isSignSphere) coinText->text = std::to_string(modelCoin);
    ShowOwned(modelInfo.isGet == 1);
    SetChooseImage();
    PlayerInfo* info = PlayerInfo::Instance();
    if (!info) return;
    const PlayerModelInfo& now = info->NowModelInfo();
    // Both ids must match. The entry of the playing ball registers itself with AllModelList here,
    // so that the first SelectModel of another entry finds it as the previous one and clears its
    // highlight.
    if (now.mainID == modelInfo.mainID && now.subID == modelInfo.subID) {
        if (AllModelList* list = AllModelList::Instance()) list->SetSelectModelItem(this);
        chosen = true;
        SetChooseImage(engine::Color::white());
        info->InitModel(modelInfo);
    }
}

void ModelItem::ShowOwned(bool owned) {
    if (!ico) return;  // an entry without its icon keeps its look
    if (_bg) _bg->color.a = owned ? 1.0f : kNotOwnedAlpha;
    if (buyICO) buyICO->SetActive(!owned);
}

void ModelItem::SetChooseImage() {
    SetChooseImage(engine::Color{1, 1, 1, 0});
}

void ModelItem::SetChooseImage(const engine::Color& color) {
    if (_choose) _choose->color = color;
}

void ModelItem::SetEmoji() {
    if (emoji) emoji->ChangeEmoji(emojiList::weixiao);
}

void ModelItem::SetEmoji(emojiList emojiType, int value) {
    if (emoji) emoji->ChangeEmoji(emojiType, value);
}

// Each listed group maps its subId onto a run of event numbers: group 0 gives 66 to 74, group 2
// gives 130 to 138, group 3 gives 139 to 143. For example (2, 3) gives "0133 Get (2)(3)Ball". Ids
// outside these ranges give an empty string, which the caller does not send.
std::string ModelItem::PurchaseEvent(int mainId, int subId) {
    const std::string tail =
        " Get (" + std::to_string(mainId) + ")(" + std::to_string(subId) + ")Ball";
    if (mainId == 0 && subId >= 0 && subId <= 8) return std::to_string(subId + 66) + tail;
    if (mainId == 2 && subId >= 0 && subId <= 8) return "0" + std::to_string(subId + 130) + tail;
    if (mainId == 3 && subId >= 0 && subId <= 4) return "0" + std::to_string(subId + 139) + tail;
    return {};
}

void ModelItem::OnChanegModelClick() {
    if (!modelInfo.modelObj) return;
    if (modelInfo.isGet == 1) {
        SelectModel();
        return;
    }
    if (isSignSphere) return;
    PlayerInfo* info = PlayerInfo::Instance();
    if (!info) return;
    // A balance equal to the price is enough to buy. When it is short, nothing is changed or
    // charged before the return.
    if (info->Coin() < modelCoin) {
        if (UnLockPanel* unlock = UnLockPanel::Instance()) {
            unlock->Show();
            unlock->UpdateModelInfo(modelInfo.mainID, modelInfo.subID, ico, m_sprite,
                                    std::to_string(modelCoin));
        }
        return;
    }
    UiCalls::Event("0061 Get A Ball");
    if (const std::string event = PurchaseEvent(modelInfo.mainID, modelInfo.subID); !event.empty())
        UiCalls::Event(event);
    // Marked as owned before SelectModel, which passes this modelInfo on to ChangeModel.
    modelInfo.isGet = 1;
    info->SetCoin(info->Coin() - modelCoin);
    // The count is raised first, because the achievement is judged on the total that includes this
    // ball.
    info->SetGetModelNum(info->GetModelNum() + 1);
    if (AchievementManager* am = AchievementManager::Instance())
        am->JudgeAndUpdateAchievement(info->GetModelNum(), AchievementType::Collect);
    info->SetModelInfo(modelInfo.mainID, modelInfo.subID, 1);
    if (Camera2Controller* cam = Camera2Controller::Instance()) {
        // Read before SelectModel changes the playing ball, so the camera gets the position of the
        // ball played until now, or the origin when that has no object.
        GameObject* now = info->NowModelInfo().modelObj;
        cam->ShowCamera(now ? now->transform()->position() : engine::Vector3::zero());
    }
    if (ShowModelPanel* show = ShowModelPanel::Instance()) show->Show();
    SelectModel();
}

// Hands the choice over from the entry AllModelList remembers, clearing that one's flag, highlight
// and face before this one takes its place. Ownership is not tested here; OnChanegModelClick does
// that. Without a list there is no previous entry, and this one is still highlighted and played.
void ModelItem::SelectModel() {
    AllModelList* list = AllModelList::Instance();
    ModelItem* previous = list ? list->SelectModelItem() : nullptr;
    if (previous != this) {
        if (previous) {
            previous->chosen = false;
            previous->SetChooseImage();
            previous->SetEmoji();
        }
        if (list) list->SetSelectModelItem(this);
        SetEmoji(emojiList::jingya, 100);
        SetChooseImage(engine::Color::white());
        chosen = true;
        if (PlayerInfo* info = PlayerInfo::Instance()) info->ChangeModel(modelInfo);
    } else {
        // Choosing the playing ball again only renews its face and highlight; ChangeModel is not
        // called a second time.
        SetEmoji(emojiList::jingya, 100);
        SetChooseImage(engine::Color::white());
    }
}
