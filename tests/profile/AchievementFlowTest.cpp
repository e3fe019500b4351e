// ctest-label: thread
// Achievements in the real scene "Game", headless, with the game-services stand-in as the
// client (its own store, never the profile): a signed-in death at 1000 reports and pays the
// best-score achievements once, over a second run and a relaunch, and the built-in screen
// shows them held; signed out (a failed sign-in, or one still on its way) nothing is judged
// or paid; broken and overlapping documents in the real scene; the shipped documents against
// the client's configuration and the ball catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/social/Social.h"
#include "game/ball/DiamondEffect2.h"
#include "game/ball/SphereAnim.h"
#include "game/device/AndroidToast.h"
#include "game/flow/GameManager.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/scene/GameScene.h"
#include "game/ui/CommonPanel.h"
#include "platform/gameservices/AchievementCatalogue.h"
#include "platform/gameservices/GameServices.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/platform/GameServicesTestSupport.h"
#include "tests/support/GameHarness.h"

namespace {

namespace gs = platform::gameservices;
using gameservicestest::KeyRecordingStore;

const std::vector<std::string> kUpTo1000 = {"achievement_100_points", "achievement_300_points",
                                            "achievement_1000_points"};
constexpr int kRewardUpTo1000 = 20 + 40 + 80;  // the three records' gems in the documents

class AchievementFlow : public ::testing::Test {
protected:
    void TearDown() override { game.reset(); }

    // A launch on the same profile and the same stand-in store, run until the start screen
    // is up and the sign-in has answered (or 2 s have passed), and the held achievements
    // have come in.
    void Launch(gs::LocalGameServices::Options options = {}, std::string overlay = {}) {
        game.reset();
        profile->SetInt(PlayerInfoKey::PlayerAgeKey, 20);
        client = gs::Register(services, options);
        game = std::make_unique<GameHarness>(
            GameHarness::Options{.store = profile, .overlay = std::move(overlay)});
        for (int i = 0; i < 120 && !(Gm()->gameState == GameState::Start && Gm()->IsConnect()); ++i)
            game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Start);
        game->Frames(3);  // the held achievements arrive on the client's next frame
    }

    // An endless run that ends in a miss with this score, and the frames after it.
    void DieWith(int score) {
        if (Gm()->gameState != GameState::Start) BackToStart();
        Gm()->SetM_GameStageType(GameStageType::normall);
        Gm()->Init();
        Gm()->SetGameState(GameState::Play);
        game->Frames(1);
        PlayerInfo* info = PlayerInfo::Instance();
        info->SetNowScore(score);
        info->transform()->SetPosition({500, 0, info->GetPlayerPos().z});
        SphereAnim::Instance()->GetTriggerTag();
        ASSERT_EQ(Gm()->gameState, GameState::Stop);
        game->Frames(3);  // the client answers on its next frame
    }
    void BackToStart() {
        Gm()->SetGameState(GameState::Start);
        game->Frames(2);
    }

    // The currency bar's gem flash is on.
    static bool GemFlash() {
        const CommonPanel* bar = CommonPanel::Instance();
        return bar && bar->diamondEffect2 && bar->diamondEffect2->isPlaying;
    }
    static GameManager* Gm() { return GameManager::Instance(); }
    static int Coins() { return PlayerInfo::Instance()->Coin(); }
    static bool Held(const std::string& id) {
        const auto& dic = AchievementManager::Instance()->playerAchievementInfoDic;
        const auto it = dic.find(id);
        return it != dic.end() && it->second->IsGet();
    }
    std::vector<std::string> Unlocked() const {
        std::vector<std::string> ids;
        for (const auto& a : gs::Achievements())
            if (client->Progress(std::string(a.id)) >= 100) ids.emplace_back(a.id);
        return ids;
    }

    std::shared_ptr<KeyRecordingStore> profile = std::make_shared<KeyRecordingStore>();
    std::shared_ptr<KeyRecordingStore> services = std::make_shared<KeyRecordingStore>();
    std::shared_ptr<gs::LocalGameServices> client;
    std::unique_ptr<GameHarness> game;
};

TEST_F(AchievementFlow, ASignedInBestOf1000IsReportedAndPaidOnceAndShownHeld) {
    Launch();
    ASSERT_TRUE(Gm()->IsConnect());
    EXPECT_TRUE(AndroidToast::Shown().empty()) << "the client knows every id of the documents";
    const int before = Coins();

    DieWith(1000);
    EXPECT_EQ(Unlocked(), kUpTo1000);
    for (const std::string& id : kUpTo1000) EXPECT_TRUE(Held(id)) << id;
    EXPECT_FALSE(Held("achievement_2000_points"));
    EXPECT_EQ(Coins(), before + kRewardUpTo1000);
    EXPECT_EQ(client->BestScore(engine::kLeaderboardGlobalRanking), std::optional<long long>(1000));
    EXPECT_TRUE(GemFlash()) << "the currency bar flashes for the reward";

    // A second run to the same best: nothing more.
    DieWith(1000);
    EXPECT_EQ(Coins(), before + kRewardUpTo1000);

    // A new launch learns the held ones from the client and pays nothing again.
    Launch();
    ASSERT_TRUE(Gm()->IsConnect());
    for (const std::string& id : kUpTo1000) EXPECT_TRUE(Held(id)) << id;
    const int relaunched = Coins();
    EXPECT_EQ(relaunched, before + kRewardUpTo1000) << "the gems were stored in the profile";
    DieWith(1200);
    EXPECT_EQ(Coins(), relaunched);
    EXPECT_EQ(client->BestScore(engine::kLeaderboardGlobalRanking), std::optional<long long>(1200));

    // The built-in screen lists them held.
    engine::Social::ShowAchievementsUI();
    ASSERT_TRUE(client->Screen().IsOpen());
    const auto& rows = client->Screen().AchievementRows();
    ASSERT_EQ(rows.size(), gs::Achievements().size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].held, i < 3) << rows[i].title;

    // The profile held achievements only as rewards owed, from the report to the payment, and
    // holds none now; nothing of the leaderboard. The client wrote only to its own store.
    for (const std::string& key : profile->WrittenWith("chievement"))
        EXPECT_EQ(key.rfind(AchievementManager::kRewardOwedKeyPrefix, 0), 0u) << key;
    for (const std::string& id : kUpTo1000)
        EXPECT_FALSE(profile->HasKey(AchievementManager::RewardOwedKey(id))) << id;
    EXPECT_TRUE(profile->WrittenWith("eaderboard").empty());
    EXPECT_EQ(services->WrittenWith("achievement/").size(), 3u);
    EXPECT_TRUE(services->WrittenWith("Coin").empty());
}

// The client keeps the achievements and the profile the gems: a run that ends between the
// client's record and the payment (the state a kill leaves: held by the client, the reward
// still marked owed in the profile) is paid at the next sign-in, once; a run that ends
// before the client recorded anything is reported and paid at the next judgement, once.
TEST_F(AchievementFlow, ARewardCutOffByTheEndOfARunIsPaidOnceLater) {
    Launch();
    const int before = Coins();
    game.reset();
    // Held by the client, owed in the profile, not paid.
    for (const std::string& id : kUpTo1000) {
        services->SetInt(gs::LocalGameServices::AchievementKey(id), 100);
        profile->SetInt(AchievementManager::RewardOwedKey(id), 1);  // what was promised
    }
    Launch();
    for (const std::string& id : kUpTo1000) {
        EXPECT_TRUE(Held(id)) << id;
        EXPECT_FALSE(profile->HasKey(AchievementManager::RewardOwedKey(id))) << id;
    }
    EXPECT_EQ(Coins(), before + 3) << "the owed gems, as marked";
    Launch();
    DieWith(1000);
    EXPECT_EQ(Coins(), before + 3) << "never twice";

    // Reported, and the run gone before the client answered: owed, not held.
    profile = std::make_shared<KeyRecordingStore>();
    services = std::make_shared<KeyRecordingStore>();
    Launch();
    const int fresh = Coins();
    Gm()->SetM_GameStageType(GameStageType::normall);
    Gm()->Init();
    Gm()->SetGameState(GameState::Play);
    game->Frames(1);
    PlayerInfo::Instance()->SetNowScore(1000);
    PlayerInfo::Instance()->transform()->SetPosition({500, 0, 0});
    SphereAnim::Instance()->GetTriggerTag();
    game.reset();  // no frame more: the client's answer never comes
    for (const std::string& id : kUpTo1000)
        EXPECT_TRUE(profile->HasKey(AchievementManager::RewardOwedKey(id))) << id;
    Launch();
    DieWith(1000);
    EXPECT_EQ(Coins(), fresh + kRewardUpTo1000);
    for (const std::string& id : kUpTo1000)
        EXPECT_FALSE(profile->HasKey(AchievementManager::RewardOwedKey(id))) << id;
    Launch();
    EXPECT_EQ(Coins(), fresh + kRewardUpTo1000);
}

// Not signed in, a death at 1000 judges nothing: no report, no gems. Either the sign-in
// failed (with its toast), or it is still on its way; then the best is judged at the next
// death after the sign-in.
TEST_F(AchievementFlow, SignedOutNothingIsJudgedOrPaid) {
    struct Case {
        const char* what;
        gs::LocalGameServices::Options options;
    };
    for (const Case& c : {Case{"sign-in fails", {.signInSucceeds = false}},
                          Case{"sign-in still on its way", {.signInSeconds = 30}}}) {
        SCOPED_TRACE(c.what);
        profile = std::make_shared<KeyRecordingStore>();
        services = std::make_shared<KeyRecordingStore>();
        AndroidToast::ClearShown();
        Launch(c.options);
        ASSERT_FALSE(Gm()->IsConnect());
        const auto toasts = AndroidToast::Shown();
        EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "connection failure") > 0,
                  !c.options.signInSucceeds);
        const int before = Coins();
        DieWith(1000);
        EXPECT_TRUE(Unlocked().empty());
        EXPECT_TRUE(services->WrittenWith("achievement/").empty());
        EXPECT_TRUE(services->WrittenWith("leaderboard/").empty());
        EXPECT_FALSE(Held("achievement_100_points"));
        EXPECT_EQ(Coins(), before);
        EXPECT_FALSE(GemFlash());
    }
    // The sign-in arrives; the next death, even a poorer run, judges the best of 1000.
    BackToStart();
    game->Frames(30 * 60);
    ASSERT_TRUE(Gm()->IsConnect());
    const int before = Coins();
    DieWith(400);
    EXPECT_EQ(Unlocked(), kUpTo1000);
    EXPECT_EQ(Coins(), before + kRewardUpTo1000);
}

// The real scene with a broken collection document and a best-score id repeated in the combo
// and game-over documents: one line each, and the rest of the achievements work as usual.
TEST_F(AchievementFlow, BrokenAndOverlappingDocumentsLeaveTheRestWorking) {
    ballhop_test::TempDir dir;
    const std::filesystem::path folder = dir.path / "Configure/Achievement";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "CollectAchievementConfigure.json") << R"({"infoList":[{"id": )";
    std::ofstream(folder / "ComboAchievementConfigure.json")
        << R"({"infoList":[{"id":"achievement_10_combos","conditionName":"Combo of 10","condition":10,"rewardNum":30},)"
        << R"({"id":"achievement_100_points","conditionName":"again","condition":1,"rewardNum":999}]})";
    std::ofstream(folder / "GameOverAchievementConfigure.json")
        << R"({"infoList":[{"id":"achievement_100_points","condition":1,"rewardNum":999},)"
        << R"({"id":"achievement_3_games","conditionName":"Play 3 games","condition":3,"rewardNum":20}]})";
    ballhop_test::LogCapture log;
    Launch({}, dir.path.string());
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& l) {
                                return l.text.find("CollectAchievementConfigure") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& l) {
                                return l.text.find("\"achievement_100_points\"") !=
                                       std::string::npos;
                            }),
              1);
    ASSERT_TRUE(Gm()->IsConnect());
    const int before = Coins();
    DieWith(1000);
    EXPECT_EQ(Unlocked(), kUpTo1000);
    EXPECT_EQ(Coins(), before + kRewardUpTo1000) << "the repeated id is paid from its first place";
}

// The shipped documents: each holds its kind's achievements of the client's configuration,
// in rising order with a name and a reward; together they are exactly the client's set;
// "every ball" is the whole catalogue.
TEST(AchievementDocuments, MatchTheClientAndTheCatalogue) {
    GameHarness game;
    const AchievementManager* am = AchievementManager::Instance();
    ASSERT_NE(am, nullptr);
    struct Kind {
        const PlayerAchievementInfoList* list;
        std::string suffix;
    };
    const std::vector<Kind> kinds = {{&am->bestScoreAchievementInfoList, "_points"},
                                     {&am->collectAchievementInfoList, "_characters"},
                                     {&am->gameOverAchievementInfoList, "_games"},
                                     {&am->comboAchievementInfoList, "_combos"}};
    std::set<std::string> all;
    for (const Kind& k : kinds) {
        ASSERT_FALSE(k.list->infoList.empty()) << k.suffix;
        int last = 0;
        for (const PlayerAchievementInfo& r : k.list->infoList) {
            SCOPED_TRACE(r.id);
            EXPECT_TRUE(r.id.ends_with(k.suffix));
            EXPECT_NE(gs::FindAchievement(r.id), nullptr);
            EXPECT_GT(r.condition, last);
            EXPECT_GT(r.rewardNum, 0);
            EXPECT_FALSE(r.conditionName.empty());
            last = r.condition;
            all.insert(r.id);
        }
    }
    EXPECT_EQ(all.size(), gs::Achievements().size());
    int balls = 0;
    for (int n : GameScene::kGroupSizes) balls += n;
    EXPECT_EQ(am->collectAchievementInfoList.infoList.back().id, "achievement_all_characters");
    EXPECT_EQ(am->collectAchievementInfoList.infoList.back().condition, balls);
}

}  // namespace
