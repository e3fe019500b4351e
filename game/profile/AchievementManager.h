// AchievementManager: the game's achievements, judged against the player's counters and
// reported to the game-services client, which pays their gems when it confirms them.
//
// At creation it reads the four configuration documents (best score, balls collected, runs
// finished, best combo), in that order, and files every record by id. A document that is
// missing or not JSON is named in one log line by the loader and leaves that kind without
// achievements. Ids are unique across the documents: a repeated id is kept at its first
// place and dropped where it repeats, with one log line naming it, so that one achievement is
// never reported and paid from two places.
//
// Judging a counter (signed in only) reports progress 100 for every record of that kind that
// the counter reaches and the player does not hold yet, in document order. The client answers
// on the main thread (at once, or through engine::Social::Pump()); a success marks the record
// held, sends the analytics event, plays the gem effect and pays the reward; a failure changes
// nothing, so the next judgement that reaches the record reports it again. A success for a
// record that is already held (two reports were in flight) pays nothing more. Answers that
// arrive after the manager is gone (the scene was reloaded) are dropped.
//
// Which achievements the player holds is learned from the client after sign-in
// (UpDateAchievementInfoDic); nothing about achievements is stored by the game. Judging waits
// until that list has arrived (heldListLoaded): a death in the moment between the sign-in and
// the list would otherwise report again, and pay again, what the player holds already.
//
// The calls out to the flow, the profile, the shared bar and the ad bridge are hooks that the
// scene builder connects; an empty hook counts as "not signed in", "SDK not ready" or "do
// nothing".
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/profile/AchievementType.h"
#include "game/profile/PlayerAchievementInfo.h"

class AchievementManager : public engine::Component,
                           public engine::SceneSingleton<AchievementManager> {
public:
    BALLHOP_COMPONENT(AchievementManager)

    // The documents, one per kind, in the order of AchievementType.
    static constexpr std::array<std::string_view, 4> kDocumentPaths = {
        "Configure/Achievement/BestScoreAchievementConfigure",
        "Configure/Achievement/CollectAchievementConfigure",
        "Configure/Achievement/GameOverAchievementConfigure",
        "Configure/Achievement/ComboAchievementConfigure",
    };
    // The short toast for an id from the client that no document holds.
    static constexpr std::string_view kUnknownIdToast = "成就id错误 ";
    // The analytics event of a paid achievement, followed by its condition name.
    static constexpr std::string_view kGetAchievementEvent = "Get Achievement ";
    // The profile's mark of a reward owed for a reported achievement (an int, the gems),
    // followed by the achievement's id. The client keeps the achievement and the profile the
    // gems, two stores: the mark is written before the report, and the gems and its removal
    // are one commit, so a kill at any moment neither loses the reward nor pays it twice (an
    // achievement the client holds with a mark still there is paid at the next sign-in).
    static constexpr std::string_view kRewardOwedKeyPrefix = "AchievementRewardOwed/";
    static std::string RewardOwedKey(std::string_view id);

    ~AchievementManager() override;

    void Awake() override;
    void OnDestroy() override;

    // Judges one kind against a counter value (see the top of this file).
    void JudgeAndUpdateAchievement(int conditionNum, AchievementType achievementType);
    // What the client says the player holds; an unknown id shows a short toast.
    void UpDateAchievementInfoDic(const std::string& id, bool isGet);
    // Files the records of `list` by id. A record whose id is filed already is dropped from
    // `list`, with one log line. The map points into `list`, which must outlive the manager
    // and not change afterwards (the manager's own four lists do).
    void AddAchievementInfoDic(PlayerAchievementInfoList& list);

    // The list of one kind; null for any other value.
    PlayerAchievementInfoList* ListOf(AchievementType achievementType);

    // ---- hooks, connected by the scene builder -------------------------------------------
    std::function<bool()> isSignedIn;         // signed in to game services
    std::function<void(int gems)> addGems;    // raise the profile's gems
    std::function<void()> playDiamondEffect;  // the shared bar's gem effect
    std::function<bool()> isSdkReady;         // the SDK environment may take analytics calls

    // ---- state ---------------------------------------------------------------------------
    // The client's list of held achievements has arrived (set by the sign-in's answer).
    bool heldListLoaded = false;
    std::string achievementInfoListTxt;  // the text of the document read last
    PlayerAchievementInfoList bestScoreAchievementInfoList;
    PlayerAchievementInfoList collectAchievementInfoList;
    PlayerAchievementInfoList gameOverAchievementInfoList;
    PlayerAchievementInfoList comboAchievementInfoList;
    // Every record by id; the entries point into the four lists.
    std::map<std::string, PlayerAchievementInfo*, std::less<>> playerAchievementInfoDic;

private:
    void LoadDocument(std::string_view path, PlayerAchievementInfoList& list);
    // The client's answer to the report of `id`.
    void OnReported(const std::string& id, bool success);
    // Pays the reward owed for `record` (the gems marked when it was reported, else its
    // reward) and removes the mark, in one commit.
    void Pay(const PlayerAchievementInfo& record);

    // Ids found more than once, each named in the log once.
    std::set<std::string, std::less<>> repeatedIds;

    // Handed (weakly) to the client's answers, so that an answer for a destroyed manager
    // finds nothing.
    std::shared_ptr<AchievementManager*> lifeToken = std::make_shared<AchievementManager*>(this);
};
