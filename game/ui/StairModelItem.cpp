#include "game/ui/StairModelItem.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ui/ScaleOverTime.h"

namespace {

engine::GameObject* FindChild(engine::Component& owner, const char* path) {
    engine::Transform* t = owner.transform()->Find(path);
    if (!t) {
        engine::Log::Warning(owner.transform()->Path() + ": no child \"" + path + "\"");
        return nullptr;
    }
    return t->gameObject();
}

}  // namespace

void StairModelItem::Awake() {
    priceImageObj = FindChild(*this, "Bg/PriceImage");
    getImageObj = FindChild(*this, "Bg/GetImage");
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
