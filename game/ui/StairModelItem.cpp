/*
 * Runs one purchasable entry of a list: it fills in the entry's numbers, sells the skin for gems
 * on a tap and switches the entry to its owned look. Awake finds the objects and hooks the toggle.
 * A tap checks ownership and gems, takes the price, records the skin, then goes through SetGetInfo
 * and PlayGetModelAnim. Ownership may be set before Awake; the look then waits for `found`.
 */
#include "game/ui/StairModelItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/StepModelManager.h"
#include "game/ui/ScaleOverTime.h"
#include "game/ui/UiCalls.h"

namespace {

// The texts are looked up quietly: an entry built without them simply shows no numbers.
engine::Text* StairText(const engine::Component& owner, const std::string& path) {
    engine::Transform* t = owner.transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void StairModelItem::Awake() {
    priceImageObj = engine::FindChildOrWarn(*this, "Bg/PriceImage");
    getImageObj = engine::FindChildOrWarn(*this, "Bg/GetImage");
    // Read before any animation runs, because PlayGetModelAnim uses it as the end scale; a value
    // taken in mid-animation would leave the mark too large.
    if (getImageObj) getImageScale = getImageObj->transform()->localScale;
    _coinTxt = StairText(*this, "Bg/PriceImage/Text");
    scoreTxtList.clear();
    for (int i = 0; i < 2; ++i)
        scoreTxtList.push_back(StairText(*this, "Text (" + std::to_string(i) + ")/ScoreText"));
    // The list has two slots even when a text is missing; that slot is null, so the score stays at
    // 0 and the level at 1.
    if (scoreTxtList[0]) scoreTxtList[0]->text = std::to_string(scoreCondition);
    if (scoreTxtList[1]) scoreTxtList[1]->text = std::to_string(levelCondition);
    if (_coinTxt) _coinTxt->text = std::to_string(coinCondition);
    _toggle = gameObject()->GetComponent<engine::Toggle>();
    if (_toggle) toggleHandle = _toggle->onValueChanged.Add([this](bool) { OnChanegItemClick(); });
    found = true;
    if (isGet) ApplyGetLook();
}

void StairModelItem::OnDestroy() {
    // The listener captures `this`, so it must not outlive the entry.
    if (_toggle) _toggle->onValueChanged.Remove(toggleHandle);
}

void StairModelItem::OnChanegItemClick() {
    UiCalls::Click();
    StepModelManager* skins = StepModelManager::Instance();
    // The store is asked too, since it may hold the skin before this entry is marked.
    if (isGet || (skins && skins->IsGetStepModelAllListById(id))) return;
    PlayerInfo* info = PlayerInfo::Instance();
    // Gems equal to the price are enough: 200 gems buy a skin priced 200 and leave 0.
    if (!info || info->Coin() < coinCondition) return;
    // "0123 Get Step:1" for skin 1: the number is the id plus 122, after a zero.
    UiCalls::Event("0" + std::to_string(id + 122) + " Get Step:" + std::to_string(id));
    info->SetCoin(info->Coin() - coinCondition);
    if (skins) skins->GetAStepModelAllListById(id);
    SetGetInfo();
    PlayGetModelAnim(kBuyAnimTime);
}

void StairModelItem::SetGetInfo() {
    isGet = true;
    if (found) ApplyGetLook();
}

void StairModelItem::PlayGetModelAnim(float value) {
    time = value;
    if (!getImageObj) return;
    // Two routines running at once would both write the mark's scale.
    StopRoutine("PlayGetModelAnim");
    StartRoutine("PlayGetModelAnim",
                 ScaleOverTime(getImageObj->transform(), {1.5f, 1.5f, 1.5f}, getImageScale, value));
}

bool StairModelItem::PaintPicture() {
    // `painted` is set only past this test, so a call made before the image or the painter is
    // assigned can be repeated later.
    if (painted || !pictureImage || !paintPicture) return false;
    painted = true;
    pictureImage->sprite = paintPicture();
    pictureImage->color = engine::Color::white();
    return true;
}

void StairModelItem::ApplyGetLook() {
    if (priceImageObj) priceImageObj->SetActive(false);
    if (getImageObj) getImageObj->SetActive(true);
}
