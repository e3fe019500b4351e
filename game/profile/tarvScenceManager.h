// tarvScenceManager: the scenery. Three themes (mountain, forest, sea; theme id = position)
// of four pieces each, set by the scene builder; their owned flags are stored under
// "AllSceneModelInfoKey" as "1/0/0". When the scene starts the manager reads the flags,
// repairs a text of the wrong length (or a damaged one) and stores it again, collects the
// owned themes in the order they became owned and marks them in the scene list.
//
// The conveyor: a run start lays the first owned theme's pieces end to end from z = 0 and
// parks every other owned piece out of sight. As the player passes each piece length the
// forward motion raises EndSceneID by one; the setter moves the next piece (0 to 3, wrapping)
// to the far end. Every second wrap to piece 0 switches to the next owned theme, whose
// pieces then come forward one by one; with one owned theme it "switches" to itself. A
// revive lays the theme in use out again and keeps the wrap count.
//
// Pieces are placed by world position: (0, 0, z) in play, (-9999, -9999, -9999) parked.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Transform.h"
#include "game/profile/Unlocks.h"

class tarvScenceManager : public engine::Component,
                          public engine::SceneSingleton<tarvScenceManager> {
public:
    BALLHOP_COMPONENT(tarvScenceManager)

    using PieceList = std::vector<engine::Transform*>;

    static constexpr int kPiecesPerTheme = 4;

    // ---- scene values -----------------------------------------------------------------
    PieceList mountainList, forestList, seaList;  // themes 0, 1 and 2
    float setDistance_Z = 0;                      // length of one piece along z

    // ---- state ------------------------------------------------------------------------
    std::vector<PieceList> allScenceList;    // the three themes, by theme id
    std::vector<PieceList> p_allScenceList;  // owned themes, in the order owned
    std::string allSceneModelInfoStr;        // ownership text last read or written
    std::vector<int> sceneModelListInfo;     // owned flag per theme id
    PieceList nowList;                       // pieces of the theme now being laid
    int endSceneID = 0;                      // piece index last moved ahead (0 to 3)
    int num = 0;                             // wraps of endSceneID towards the next switch
    int nowScenceID = 0;                     // index into p_allScenceList of the theme in use
    float endPos = 0;                        // z at which the next piece goes

    void Start() override;
    void OnDestroy() override;

    int EndSceneID() const { return endSceneID; }
    // A command: takes the value modulo 4, counts wraps, switches theme every second wrap
    // and moves the piece `endSceneID` of the current theme to the far end.
    void SetEndSceneID(int value);

    // Run start: first owned theme, wrap count and theme cycle from the beginning.
    void Init();
    // Revive: the theme in use laid out again; the wrap count is kept.
    void Revive();
    void InitScenceInfo(const PieceList& list);
    void InitScencePos(const std::vector<PieceList>& lists);
    void SetScenceEndPos(engine::Transform* piece);
    // The world moves back by `back` along z (a long run, WorldOrigin): every piece laid out
    // and the mark of the next one move with it; parked pieces stay parked.
    void ShiftBack(float back);

    static std::vector<int> ReadSceneModelInfo(const std::string& text);
    static std::string WriteStepModelInfo(const std::vector<int>& list);
    void GetPlayerScenesListInfo();
    // Grants theme `id`: flag set, appended to the owned themes, text stored. Granting a
    // theme already owned (or one that does not exist) changes nothing.
    void GetSceneByID(int id);
    bool IsGetSceneByID(int id) const;
    // Grants every theme that `reached` wins (kSceneUnlocks) and is not owned yet, marking it
    // on the scene tab for its animation.
    void GrantWon(UnlockBy by, int reached);

private:
    void StoreText();
};
