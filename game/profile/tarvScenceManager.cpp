/*
 * Keeps scenery ahead of the player by reusing a few pieces along z, and keeps the record of which
 * themes are owned. Start loads that record into p_allScenceList; Init or Revive then lays a theme
 * out and sets endSceneID and endPos, which SetEndSceneID moves on together, one piece per call.
 * nowScenceID is a position in the owned list, whereas the grant methods take theme ids. A layout
 * works only on owned themes, so Start has to run before it.
 */
#include "game/profile/tarvScenceManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/profile/OwnershipText.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/ui/dromSceneModelItemList.h"

namespace {
constexpr engine::Vector3 kParked{-9999, -9999, -9999};
}

void tarvScenceManager::Start() {
    allScenceList = {mountainList, forestList, seaList};
    GetPlayerScenesListInfo();
    if (nowScenceID >= 0 && nowScenceID < static_cast<int>(p_allScenceList.size())) {
        nowList = p_allScenceList[static_cast<std::size_t>(nowScenceID)];
    }
}

void tarvScenceManager::OnDestroy() {
    ClearInstance();
}

void tarvScenceManager::SetEndSceneID(int value) {
    // After a layout of four pieces endSceneID is 3, so the value 4 wraps to 0 and piece 0 goes to
    // the far end.
    endSceneID = ((value % kPiecesPerTheme) + kPiecesPerTheme) % kPiecesPerTheme;
    if (endSceneID == 0) {
        ++num;
        // The layout itself is a theme's first lap. After Init the first wrap only makes num 1 and
        // the same four pieces go round again; the second wrap switches, so a theme supplies eight
        // pieces before the next one starts.
        if (num >= 2) {
            num = 0;
            if (!p_allScenceList.empty()) {
                nowScenceID = (nowScenceID + 1) % static_cast<int>(p_allScenceList.size());
                nowList = p_allScenceList[static_cast<std::size_t>(nowScenceID)];
            }
        }
    }
    if (endSceneID < static_cast<int>(nowList.size())) {
        SetScenceEndPos(nowList[static_cast<std::size_t>(endSceneID)]);
    }
}

void tarvScenceManager::Init() {
    num = 0;
    nowScenceID = 0;
    if (p_allScenceList.empty()) {
        engine::Log::Error("tarvScenceManager: no scenery theme to lay out");
        return;
    }
    nowList = p_allScenceList[0];
    InitScenceInfo(nowList);
}

void tarvScenceManager::Revive() {
    if (p_allScenceList.empty()) {
        engine::Log::Error("tarvScenceManager: no scenery theme to lay out");
        return;
    }
    if (nowScenceID < 0 || nowScenceID >= static_cast<int>(p_allScenceList.size())) nowScenceID = 0;
    nowList = p_allScenceList[static_cast<std::size_t>(nowScenceID)];
    InitScenceInfo(nowList);
}

void tarvScenceManager::InitScenceInfo(const PieceList& list) {
    // Parking comes first because the list about to be laid is itself among the owned ones;
    // parking afterwards would hide it.
    InitScencePos(p_allScenceList);
    const int count = static_cast<int>(list.size());
    // Four pieces of length 50 stand at 0, 50, 100 and 150, with endPos 200 and endSceneID 3, so
    // the next step brings piece 0 to 200.
    endSceneID = count - 1;
    endPos = static_cast<float>(count) * setDistance_Z;
    for (int i = 0; i < count; ++i) {
        engine::Transform* piece = list[static_cast<std::size_t>(i)];
        if (piece) piece->SetPosition({0, 0, static_cast<float>(i) * setDistance_Z});
    }
}

void tarvScenceManager::InitScencePos(const std::vector<PieceList>& lists) {
    for (const PieceList& list : lists) {
        for (engine::Transform* piece : list) {
            if (piece) piece->SetPosition(kParked);
        }
    }
}

void tarvScenceManager::ShiftBack(float back) {
    for (const PieceList& list : p_allScenceList) {
        for (engine::Transform* piece : list) {
            if (!piece) continue;
            engine::Vector3 p = piece->position();
            // A parked piece is known only by this exact position; shifting it once would make it
            // count as laid out from then on.
            if (p == kParked) continue;
            p.z -= back;
            piece->SetPosition(p);
        }
    }
    endPos -= back;
}

void tarvScenceManager::SetScenceEndPos(engine::Transform* piece) {
    if (piece) piece->SetPosition({0, 0, endPos});
    // The mark advances even for a null piece, so the pieces after it keep their spacing.
    endPos += setDistance_Z;
}

std::vector<int> tarvScenceManager::ReadSceneModelInfo(const std::string& text) {
    return OwnershipText::Read(text);
}

std::string tarvScenceManager::WriteStepModelInfo(const std::vector<int>& list) {
    return OwnershipText::Write(list);
}

void tarvScenceManager::GetPlayerScenesListInfo() {
    allSceneModelInfoStr = engine::PlayerPrefs::GetString(PlayerInfoKey::AllSceneModelInfoKey, "");
    bool damaged = false;
    sceneModelListInfo = OwnershipText::Read(allSceneModelInfoStr, &damaged);
    // Fitting the flags to the number of themes keeps allScenceList[id] in range in the loop
    // below, so allScenceList must be filled before this method runs.
    const bool refitted = OwnershipText::Fit(sceneModelListInfo, allScenceList.size(), &damaged);
    if (damaged || refitted) {
        // Copied because StoreText overwrites the member, and the warning quotes both texts.
        const std::string before = allSceneModelInfoStr;
        StoreText();
        if (damaged) {
            engine::Log::Warning("scene ownership text \"" + before + "\" was damaged; stored \"" +
                                 allSceneModelInfoStr + "\"");
        }
    }

    p_allScenceList.clear();
    dromSceneModelItemList* list = dromSceneModelItemList::Instance();
    // Loading lists the owned themes by id, while GetSceneByID appends. Theme 1 granted after
    // theme 2 therefore stands behind it until the next load.
    for (std::size_t id = 0; id < sceneModelListInfo.size(); ++id) {
        if (sceneModelListInfo[id] != 1) continue;
        p_allScenceList.push_back(allScenceList[id]);
        if (list) list->SetItemGetById(static_cast<int>(id));
    }
    if (!list) engine::Log::Warning("tarvScenceManager: no scene list to mark the owned scenes in");
}

void tarvScenceManager::GetSceneByID(int id) {
    if (id < 0 || id >= static_cast<int>(sceneModelListInfo.size()) ||
        id >= static_cast<int>(allScenceList.size())) {
        engine::Log::Error("tarvScenceManager: no scene " + std::to_string(id) + " to grant");
        return;
    }
    if (IsGetSceneByID(id)) return;
    sceneModelListInfo[static_cast<std::size_t>(id)] = 1;
    // Appending leaves earlier positions as they were, so nowScenceID still means the same theme
    // if a grant comes during a run.
    p_allScenceList.push_back(allScenceList[static_cast<std::size_t>(id)]);
    StoreText();
}

bool tarvScenceManager::IsGetSceneByID(int id) const {
    return id >= 0 && id < static_cast<int>(sceneModelListInfo.size()) &&
           sceneModelListInfo[static_cast<std::size_t>(id)] == 1;
}

void tarvScenceManager::GrantWon(UnlockBy by, int reached) {
    // With 10 levels cleared the walk reaches theme 1 and stops at theme 2, which needs 30.
    ForEachWon(kSceneUnlocks, by, reached, [this](int id) {
        if (IsGetSceneByID(id)) return;
        GetSceneByID(id);
        if (dromSceneModelItemList* tab = dromSceneModelItemList::Instance())
            tab->SetItemAndPlayAnimGetById(id);
    });
}

void tarvScenceManager::StoreText() {
    allSceneModelInfoStr = WriteStepModelInfo(sceneModelListInfo);
    engine::PlayerPrefs::SetString(PlayerInfoKey::AllSceneModelInfoKey, allSceneModelInfoStr);
}
