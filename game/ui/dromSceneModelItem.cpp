#include "game/ui/dromSceneModelItem.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ui/ScaleOverTime.h"

void dromSceneModelItem::Awake() {
    buyButton = engine::FindChildOrWarn(*this, "BuyButton");
    priceImageObj = engine::FindChildOrWarn(*this, "ItemImage/PriceImage");
    found = true;
    if (isGet) ApplyGetLook();
}

void dromSceneModelItem::SetGetInfo() {
    isGet = true;
    if (found) ApplyGetLook();
}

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
