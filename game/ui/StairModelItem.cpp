#include "game/ui/StairModelItem.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ui/ScaleOverTime.h"

void StairModelItem::Awake() {
    priceImageObj = engine::FindChildOrWarn(*this, "Bg/PriceImage");
    getImageObj = engine::FindChildOrWarn(*this, "Bg/GetImage");
    if (getImageObj) getImageScale = getImageObj->transform()->localScale;
    found = true;
    if (isGet) ApplyGetLook();
}

void StairModelItem::SetGetInfo() {
    isGet = true;
    if (found) ApplyGetLook();
}

void StairModelItem::PlayGetModelAnim(float value) {
    time = value;
    if (!getImageObj) return;
    StopRoutine("PlayGetModelAnim");
    StartRoutine("PlayGetModelAnim",
                 ScaleOverTime(getImageObj->transform(), {1.5f, 1.5f, 1.5f}, getImageScale, value));
}

void StairModelItem::ApplyGetLook() {
    if (priceImageObj) priceImageObj->SetActive(false);
    if (getImageObj) getImageObj->SetActive(true);
}
