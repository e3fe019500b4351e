/*
 * Runs one theme entry of the collection's scene tab, from its price texts to its purchase and its
 * sold animation. Awake finds the widgets and hooks the buy button; a click then checks ownership
 * and gems, takes the price, tells the scene manager and starts the animation. Ownership may be
 * set before Awake, so the isGet and found flags together decide when the owned look is applied.
 * The owning list asks for the picture separately, through PaintPicture.
 */
#include "game/ui/dromSceneModelItem.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/tarvScenceManager.h"
#include "game/ui/ScaleOverTime.h"
#include "game/ui/UiCalls.h"

namespace {

// Quietly: an entry built without its texts shows no numbers.
engine::Text* SceneItemText(const engine::Component& owner, const char* path) {
    engine::Transform* t = owner.transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void dromSceneModelItem::Awake() {
    buyButton = engine::FindChildOrWarn(*this, "BuyButton");
    priceImageObj = engine::FindChildOrWarn(*this, "ItemImage/PriceImage");
    coinTxt = SceneItemText(*this, "ItemImage/PriceImage/Text");
    scoreTxt = SceneItemText(*this, "TextList/Text (0)/ScoreText");
    levelTxt = SceneItemText(*this, "TextList/Text (1)/Text");
    if (scoreTxt) scoreTxt->text = std::to_string(scoreCondition);
    if (coinTxt) coinTxt->text = std::to_string(coinCondition);
    if (levelTxt) levelTxt->text = std::to_string(levelCondition);
    button = buyButton ? buyButton->GetComponent<engine::Button>() : nullptr;
    if (button) clickHandle = button->onClick.Add([this] { OnBuyButtonClick(); });
    found = true;
    // Catches up with a SetGetInfo that came before Awake, when there were no objects to hide yet.
    if (isGet) ApplyGetLook();
}

void dromSceneModelItem::OnDestroy() {
    if (button) button->onClick.Remove(clickHandle);
}

void dromSceneModelItem::OnBuyButtonClick() {
    UiCalls::Click();
    // A theme won in play is owned before its animation marks the entry: never sold twice.
    tarvScenceManager* scenes = tarvScenceManager::Instance();
    if (isGet || (scenes && scenes->IsGetSceneByID(id))) return;
    PlayerInfo* info = PlayerInfo::Instance();
    // Gems equal to the price are enough: with a price of 500, 500 gems buy the theme and leave 0,
    // while 499 end the click here with nothing but its sound.
    if (!info || info->Coin() < coinCondition) return;
    // "0128 Get Scene:1" for theme 1: the number is the id plus 127, after a zero.
    UiCalls::Event("0" + std::to_string(id + 127) + " Get Scene:" + std::to_string(id));
    info->SetCoin(info->Coin() - coinCondition);
    if (scenes) scenes->GetSceneByID(id);
    // This also sets isGet at once, so a second click while the button is still growing stops at
    // the ownership test and is not charged.
    PlayGetModelAnim(kBuyAnimTime);
}

// Returns true at most once per entry; WonItemList::Update ends its loop on true, which spreads
// the painting over frames. An entry without an image or a painter stays unpainted and can still
// be painted later.
bool dromSceneModelItem::PaintPicture() {
    if (painted || !pictureImage || !paintPicture) return false;
    painted = true;
    pictureImage->sprite = paintPicture();
    pictureImage->color = engine::Color::white();
    return true;
}

void dromSceneModelItem::SetGetInfo() {
    isGet = true;
    if (found) ApplyGetLook();
}

// Stopping the routine first keeps two animations from scaling the same objects. The value is also
// stored in time for the shrink, so a purchase at 0.3 seconds takes 0.6 in all.
void dromSceneModelItem::PlayGetModelAnim(float value) {
    isGet = true;
    time = value;
    StopRoutine("GetModelAnim");
    StartRoutine("GetModelAnim", GrowThenShrink(value));
}

void dromSceneModelItem::GetModelAnimEnd() {
    StopRoutine("GetModelAnim");
    StartRoutine("GetModelAnim", ScaleBoth(engine::Vector3::zero(), time));
}

engine::Routine dromSceneModelItem::GrowThenShrink(float value) {
    co_await ScaleBoth({1.5f, 1.5f, 1.5f}, value);
    // The grow's completion: the same as GetModelAnimEnd, continued in this routine.
    co_await ScaleBoth(engine::Vector3::zero(), time);
}

// The buy button and the price image scale together, each from where it is now.
engine::Routine dromSceneModelItem::ScaleBoth(engine::Vector3 to, float seconds) {
    // The starting scales are read when this is called, so the shrink, requested after the grow
    // has ended, starts from 1.5. A missing object is left out.
    std::vector<ScaleStep> steps;
    for (engine::GameObject* obj : {buyButton, priceImageObj}) {
        if (obj) steps.push_back({obj->transform(), obj->transform()->localScale, to});
    }
    return ScaleOverTime(std::move(steps), seconds);
}

void dromSceneModelItem::ApplyGetLook() {
    if (buyButton) buyButton->SetActive(false);
    if (priceImageObj) priceImageObj->SetActive(false);
}
