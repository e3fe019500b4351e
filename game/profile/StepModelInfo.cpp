/*
 * Keeps track of which step skins the player owns and which owned one is in use. Awake reads the
 * ownership text, repairs it where needed and builds two parallel lists with the meshes and
 * textures of the owned skins. indexID is a position in those lists, not a skin id: with flags 1,
 * 0, 1 the position 1 means skin 2. ChangeModel steps through them, and GetStepModelByID adds a
 * newly won skin and saves it.
 */
#include "game/profile/StepModelInfo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/profile/OwnershipText.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/ui/StairModelItemList.h"

void StepModelInfo::Awake() {
    GetPlayerStepListInfo();
}

engine::MeshPtr StepModelInfo::GetMesh() const {
    if (indexID < 0 || indexID >= static_cast<int>(p_MeshFilterList.size())) return nullptr;
    return p_MeshFilterList[static_cast<std::size_t>(indexID)];
}

engine::TexturePtr StepModelInfo::GetTexture() const {
    if (indexID < 0 || indexID >= static_cast<int>(p_TextureList.size())) return nullptr;
    return p_TextureList[static_cast<std::size_t>(indexID)];
}

void StepModelInfo::ChangeModel() {
    const int owned = static_cast<int>(p_MeshFilterList.size());
    // Wraps round after the last owned skin, so three skins run 0, 1, 2, 0. The test for an empty
    // list avoids a remainder by zero.
    indexID = owned > 0 ? (indexID + 1) % owned : 0;
}

void StepModelInfo::Init() {
    indexID = 0;
}

void StepModelInfo::GetPlayerStepListInfo() {
    allStepModelInfoStr = engine::PlayerPrefs::GetString(PlayerInfoKey::AllStepModelInfoKey, "");
    bool damaged = false;
    stepModelInfoList = OwnershipText::Read(allStepModelInfoStr, &damaged);
    const bool refitted = OwnershipText::Fit(stepModelInfoList, meshFilterList.size(), &damaged);
    if (damaged || refitted) {
        // Copied first because StoreText overwrites allStepModelInfoStr, and the warning has to
        // show the old text.
        const std::string before = allStepModelInfoStr;
        StoreText();
        if (damaged) {
            engine::Log::Warning("step skin ownership text \"" + before +
                                 "\" was damaged; stored \"" + allStepModelInfoStr + "\"");
        }
    }

    // Emptied before refilling, or a second call would list each owned skin twice.
    p_MeshFilterList.clear();
    p_TextureList.clear();
    StairModelItemList* list = StairModelItemList::Instance();
    for (std::size_t i = 0; i < stepModelInfoList.size(); ++i) {
        if (stepModelInfoList[i] != 1) continue;
        AppendOwned(static_cast<int>(i));
        if (list) list->SetItemGetById(static_cast<int>(i));
    }
    if (!list) engine::Log::Warning("StepModelInfo: no step skin list to mark the owned skins in");
}

std::vector<int> StepModelInfo::ReadStepModelInfo(const std::string& text) {
    return OwnershipText::Read(text);
}

std::string StepModelInfo::WriteStepModelInfo(const std::vector<int>& list) {
    return OwnershipText::Write(list);
}

void StepModelInfo::GetStepModelByID(int id) {
    if (id < 0 || id >= static_cast<int>(stepModelInfoList.size())) {
        engine::Log::Error("StepModelInfo: no step skin " + std::to_string(id) + " to grant");
        return;
    }
    // Stops a skin won again from entering the cycle twice.
    if (IsGetModelByID(id)) return;
    stepModelInfoList[static_cast<std::size_t>(id)] = 1;
    // Goes to the end of the cycle: owning 0 and 3, a grant of 1 gives 0, 3, 1 until the next load
    // rebuilds it in id order.
    AppendOwned(id);
    StoreText();
}

bool StepModelInfo::IsGetModelByID(int id) const {
    return id >= 0 && id < static_cast<int>(stepModelInfoList.size()) &&
           stepModelInfoList[static_cast<std::size_t>(id)] == 1;
}

void StepModelInfo::AppendOwned(int id) {
    const auto i = static_cast<std::size_t>(id);
    // A null is pushed where an asset is absent, so both lists stay the same length and one index
    // fits both.
    p_MeshFilterList.push_back(i < meshFilterList.size() ? meshFilterList[i] : nullptr);
    p_TextureList.push_back(i < textureList.size() ? textureList[i] : nullptr);
}

void StepModelInfo::StoreText() {
    allStepModelInfoStr = WriteStepModelInfo(stepModelInfoList);
    engine::PlayerPrefs::SetString(PlayerInfoKey::AllStepModelInfoKey, allStepModelInfoStr);
}
