/*
 * Selects which step-skin set is in use and sends ownership questions and grants to the first set,
 * whichever one is selected. SetAllStepModelID turns a number into a set, and Init goes through it
 * to return to the first. GrantWon turns a score or level count into skin ids and hands the ones
 * not yet owned to that first set, which stores them.
 */
#include "game/profile/StepModelManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ui/StairModelItemList.h"

void StepModelManager::Awake() {
    // The first set is in use until the first track is laid; nothing is ever drawn from a
    // missing set.
    nowStepModel = FirstSet();
}

void StepModelManager::OnDestroy() {
    ClearInstance();
}

void StepModelManager::SetAllStepModelID(int value) {
    allStepModelID = value;
    const int sets = static_cast<int>(allStepModelList.size());
    if (sets == 0) {
        nowStepModel = nullptr;
        return;
    }
    // The second modulo brings negative numbers into range: with 3 sets, -1 gives -1, then 2, so
    // the last set is chosen, while allStepModelID keeps the raw -1.
    const int index = ((value % sets) + sets) % sets;
    nowStepModel = allStepModelList[static_cast<std::size_t>(index)];
}

void StepModelManager::Init() {
    SetAllStepModelID(0);
    for (StepModelInfo* set : allStepModelList) {
        if (set) set->Init();
    }
}

bool StepModelManager::IsGetStepModelAllListById(int id) const {
    const StepModelInfo* set = FirstSet();
    return set && set->IsGetModelByID(id);
}

void StepModelManager::GetAStepModelAllListById(int id) {
    StepModelInfo* set = FirstSet();
    if (!set) {
        engine::Log::Error("StepModelManager: no step skin set to grant skin " +
                           std::to_string(id));
        return;
    }
    set->GetStepModelByID(id);
}

void StepModelManager::GrantWon(UnlockBy by, int reached) {
    // A score of 1000 reaches ids 1, 2 and 3 (200, 500 and 1000); owned ids are skipped so that
    // the tab does not mark them again.
    ForEachWon(kStepSkinUnlocks, by, reached, [this](int id) {
        if (IsGetStepModelAllListById(id)) return;
        if (StairModelItemList* tab = StairModelItemList::Instance())
            tab->SetItemAndPlayAnimGetById(id);
        GetAStepModelAllListById(id);
    });
}

StepModelInfo* StepModelManager::FirstSet() const {
    return allStepModelList.empty() ? nullptr : allStepModelList.front();
}
