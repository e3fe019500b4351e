/*
 * Builds a list of model copies that can be looked up by a pair of ids. A copy is recorded only
 * after its template is found and instantiated, so failed adds leave the list and the index
 * unchanged.
 */
#include "game/ball/SphereModelObjList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "game/ball/DestructionAnim.h"
#include "game/ball/EmojiCtrl.h"

void SphereModelObjList::Awake() {
    Init();
}

void SphereModelObjList::OnDestroy() {
    ClearInstance();
}

void SphereModelObjList::Init() {
    _transform = transform();
}

bool SphereModelObjList::AddModelItem(int mainId, int subId, std::string_view path) {
    if (!engine::Templates::Has(path)) {
        engine::Log::Warning("ball models: no template at " + std::string(path));
        return false;
    }
    engine::GameObject* copy = engine::Templates::Instantiate(path, nullptr);
    if (!copy) return false;
    PlayerModelInfo info;
    info.mainID = mainId;
    info.subID = subId;
    info.modelObj = copy;
    // The face and the break-up of the copy (the template's own parts, as built).
    info.emoji = copy->GetComponent<EmojiCtrl>();
    info.destructionAnim = copy->GetComponent<DestructionAnim>();
    // kParked on all three axes keeps the new copy out of view until other code moves it.
    copy->transform()->SetPosition({kParked, kParked, kParked});
    // Falls back to transform() when Init has not yet cached _transform.
    copy->transform()->SetParent(_transform ? _transform : transform(), true);
    playerModelList.push_back(info);
    ++index;
    return true;
}

// The pointer leads into playerModelList, so a later AddModelItem may invalidate it when the
// vector grows. Ids are not checked for duplicates; the earliest record wins.
PlayerModelInfo* SphereModelObjList::GetModelItem(int mainId, int subId) {
    for (PlayerModelInfo& m : playerModelList) {
        if (m.mainID == mainId && m.subID == subId) return &m;
    }
    return nullptr;
}
