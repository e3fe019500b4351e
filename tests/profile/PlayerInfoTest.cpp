// The player profile in the real scene "Game", headless: what a first launch reads and
// writes, the ball ownership text (written, read back, merged with a grown catalogue,
// repaired when damaged), the score thresholds of the pass effects and the score unlocks,
// combos, best scores and the leaderboard, and the daily sign-in calendar's bookkeeping.
// The network clock of the calendar has its own file (SignClockTest.cpp).
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/ball/PassEffectManager.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/profile/StepModelManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/ui/AllModelList.h"
#include "game/ui/DailySignPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ShowModelPanel.h"
#include "game/ui/StairModelItemList.h"
#include "game/ui/dromSceneModelItemList.h"
#include "tests/support/DateTimePrint.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RecordingSocialClient.h"

namespace Key = PlayerInfoKey;
using engine::DateTime;

namespace {

using Ball = std::pair<int, int>;

// The ownership text the game writes for the scene's catalogue with these balls owned.
std::string CatalogueText(const std::set<Ball>& owned) {
    // Records are joined by "/" and each is group*index*flag, so owning only ball (0, 0) gives
    // "0*0*1/0*1*0/..." with no trailing slash. The tests compare whole strings, so the order
    // here, group by group and index by index, has to match what the game writes. A ball in the
    // set that the catalogue lacks adds no record.
    std::string text;
    for (int g = 0; g < static_cast<int>(std::size(GameScene::kGroupSizes)); ++g) {
        for (int i = 0; i < GameScene::kGroupSizes[g]; ++i) {
            if (!text.empty()) text += "/";
            text += std::to_string(g) + "*" + std::to_string(i) + "*" +
                    (owned.count({g, i}) ? "1" : "0");
        }
    }
    return text;
}

// The balls marked owned in the profile's list.
std::set<Ball> OwnedInProfile() {
    // A set hides order and duplicates, which is why the tests check the length of allModelInfo
    // separately where it matters.
    std::set<Ball> owned;
    for (const PlayerModelInfo& m : PlayerInfo::Instance()->allModelInfo) {
        if (m.isGet == 1) owned.insert({m.mainID, m.subID});
    }
    return owned;
}

// The balls the collection screen shows owned.
std::set<Ball> OwnedOnScreen() {
    // Reads the flags through the screen's items and not through the profile's list, so comparing
    // it with OwnedInProfile shows an ownership change that reached only one of the two.
    std::set<Ball> owned;
    for (ModelItemList* group : AllModelList::Instance()->allModelList) {
        for (ModelItem* item : group->modelItemList) {
            if (item->modelInfo.isGet == 1)
                owned.insert({item->modelInfo.mainID, item->modelInfo.subID});
        }
    }
    return owned;
}

// Collects the warning and error lines while it lives.
struct PlayerInfoLogCapture {
    std::vector<std::string> lines;
    // The sink that was active before, kept so the destructor can put it back. Captures therefore
    // have to end in the reverse order of their start.
    engine::Log::Sink old;
    PlayerInfoLogCapture() {
        // The lambda holds this, so the capture must stay at one address while it is installed.
        // Captured lines are not passed on to the old sink.
        old = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            // Info lines are dropped, so an empty list means that nothing at warning level or
            // above was logged. The text arrives as a view and is stored as a string of its own,
            // which stays valid after the callback returns.
            if (level != engine::LogLevel::Info) lines.emplace_back(text);
        });
    }
    ~PlayerInfoLogCapture() { engine::Log::SetSink(old); }
    bool Has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// Builds a store that already has content before the harness starts. The profile reads its values
// at creation, so keys set after that would come too late for the launch under test.
std::shared_ptr<engine::MemoryStore> PlayerStoreWith(
    std::vector<std::pair<std::string, std::string>> texts,
    std::vector<std::pair<std::string, int>> ints = {}) {
    auto store = std::make_shared<engine::MemoryStore>();
    for (const auto& [k, v] : texts) store->SetString(k, v);
    for (const auto& [k, v] : ints) store->SetInt(k, v);
    return store;
}

// Sets only the store; the other options, the date included, keep their defaults. The caller may
// keep its own pointer to the store to look at it after the game has written.
GameHarness::Options OnDay(std::shared_ptr<engine::KeyValueStore> store) {
    GameHarness::Options o;
    o.store = std::move(store);
    return o;
}

constexpr int kSetUpFrames = 3;  // consent pass, state Start, the collection loads ownership

}  // namespace

// ---- first launch ---------------------------------------------------------------------------

TEST(PlayerInfoLaunch, FirstLaunchCountsOneReadsDefaultsAndWritesTheCatalogue) {
    // No frame has run yet, so the checks down to nowModelPos see only what creating the scene
    // does. The launch counter is already stored by then, while the ownership text is not, because
    // the collection screen writes it during the first frames.
    GameHarness game;
    PlayerInfo* info = PlayerInfo::Instance();
    ASSERT_NE(info, nullptr);

    // At creation, before the first frame.
    EXPECT_EQ(info->LanchGameNum(), 1);
    EXPECT_EQ(game.store->GetInt(Key::LanchGameNumKey), 1);
    EXPECT_EQ(info->IsSound(), 1);
    EXPECT_EQ(info->IsVibrate(), 1);
    EXPECT_EQ(info->IsPersonalizedAdAgree(), 1);
    EXPECT_EQ(info->Coin(), 0);
    EXPECT_EQ(info->bestScore, 0);
    EXPECT_EQ(info->bestCombo, 0);
    EXPECT_EQ(info->StartGameNum(), 0);
    EXPECT_EQ(info->ChallengeStartGameNum(), 0);
    EXPECT_EQ(info->NowModelInfo().mainID, 0);
    EXPECT_EQ(info->NowModelInfo().subID, 0);
    EXPECT_EQ(info->PlayerAge(), 0);
    EXPECT_EQ(info->GameOverNum(), 0);
    EXPECT_EQ(info->GetGiftID(), 0);
    EXPECT_EQ(info->GetWeakID(), 0);
    // MinValue stands for a time that is not set: neither a sign-in nor a network time is known
    // yet.
    EXPECT_EQ(info->nextSignTime, DateTime::MinValue());
    EXPECT_EQ(info->netTimeNow, DateTime::MinValue());
    EXPECT_TRUE(info->allModelInfoStr.empty());
    EXPECT_FALSE(game.store->HasKey(Key::AllModelInfoKey));
    ASSERT_NE(info->nowModelPos, nullptr);
    EXPECT_EQ(info->nowModelPos->Path(), "Player/Sphere/Model");

    game.Frames(kSetUpFrames);
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Start);
    ASSERT_TRUE(AllModelList::Instance()->IsInit());
    // The catalogue (groups of 9, 4, 9 and 5 balls) is written with only ball (0, 0) owned.
    EXPECT_EQ(game.store->GetString(Key::AllModelInfoKey), CatalogueText({{0, 0}}));
    // 9 + 4 + 9 + 5 = 27 records, one for each ball whether owned or not.
    EXPECT_EQ(info->allModelInfo.size(), 27u);
    EXPECT_EQ(OwnedInProfile(), (std::set<Ball>{{0, 0}}));
    EXPECT_EQ(OwnedOnScreen(), (std::set<Ball>{{0, 0}}));
    EXPECT_EQ(info->GetModelNum(), 1);
    EXPECT_EQ(AllModelList::Instance()->allModelList[0]->unlockNumText, "1/9");
    EXPECT_EQ(AllModelList::Instance()->allModelList[3]->unlockNumText, "0/5");
    // The run was set up for the first time.
    EXPECT_EQ(info->targetPassEffectScore100, 100);
    EXPECT_EQ(info->targetPassEffectScore1000, 1000);
    // Nothing else of the profile was written.
    for (const char* key :
         {Key::CoinKey, Key::BestScoreKey, Key::BestComboNumKey, Key::StartGameNumKey,
          Key::ChallengeStartGameNumKey, Key::ModelMainIDKey, Key::ModelSubIDKey,
          Key::GameOverNumKey, Key::NextSignTimeKey, Key::GetGiftIDKey, Key::GetWeakIDKey,
          Key::SoundKey, Key::VibrateKey, Key::PersonalizedAdAgreeKey}) {
        // Reading a default must not store it. A key written here by a mere read would make a
        // first launch look like a profile that has been played.
        EXPECT_FALSE(game.store->HasKey(key)) << key;
    }
}

TEST(PlayerInfoLaunch, RelaunchOnTheSameStoreCountsTwoAndKeepsTheProfile) {
    GameHarness game;
    game.Frames(kSetUpFrames);
    PlayerInfo* info = PlayerInfo::Instance();
    info->SetCoin(321);
    info->SetIsSound(0);
    info->SetIsVibrate(0);
    info->SetIsPersonalizedAdAgree(0);
    info->SetGameOverNum(4);
    // The best score is kept only in this mode. In challenge mode SetBestScore would leave 77
    // unstored and the check after the relaunch would fail.
    GameManager::Instance()->SetM_GameStageType(GameStageType::normall);
    info->SetBestScore(77);
    info->SetCombo(6);
    info->SetModelInfo(2, 3, 1);
    info->ChangeModel(info->GetModel(2, 3));
    // Taken after the last ownership change, so it holds (0, 0) and (2, 3). After the relaunch the
    // loaded collection has to leave exactly this text in the store.
    const std::string ownership = game.store->GetString(Key::AllModelInfoKey).value_or("");

    game.Relaunch();
    // Fetched again because the pointer from before the relaunch belongs to the earlier launch.
    // The checks up to the next Frames call show that these values are read at creation and need
    // no frame.
    info = PlayerInfo::Instance();
    EXPECT_EQ(info->LanchGameNum(), 2);
    EXPECT_EQ(game.store->GetInt(Key::LanchGameNumKey), 2);
    EXPECT_EQ(info->Coin(), 321);
    EXPECT_EQ(info->IsSound(), 0);
    EXPECT_EQ(info->IsVibrate(), 0);
    EXPECT_EQ(info->IsPersonalizedAdAgree(), 0);
    EXPECT_EQ(info->GameOverNum(), 4);
    EXPECT_EQ(info->bestScore, 77);
    EXPECT_EQ(info->bestCombo, 6);
    EXPECT_EQ(info->NowModelInfo().mainID, 2);
    EXPECT_EQ(info->NowModelInfo().subID, 3);
    game.Frames(kSetUpFrames);
    EXPECT_EQ(game.store->GetString(Key::AllModelInfoKey), ownership);
    EXPECT_EQ(OwnedOnScreen(), (std::set<Ball>{{0, 0}, {2, 3}}));
    EXPECT_EQ(info->GetModelNum(), 2);
    // The chosen ball is stored by its two ids and has to be found again as an item of the newly
    // built collection.
    EXPECT_EQ(AllModelList::Instance()->SelectModelItem(), AllModelList::Instance()->GetItem(2, 3));
}

// ---- ownership texts --------------------------------------------------------------------------

TEST(PlayerInfoOwnership, TextsRoundTrip) {
    std::vector<PlayerModelInfo> list(3);
    list[0].mainID = 0, list[0].subID = 0, list[0].isGet = 1;
    list[1].mainID = 0, list[1].subID = 1, list[1].isGet = 0;
    // Ids of several digits show that the fields are split at the separators and not at fixed
    // positions. Neither the writer nor the reader limits ids to the scene's catalogue.
    list[2].mainID = 12, list[2].subID = 345, list[2].isGet = 1;
    const std::string text = PlayerInfo::WritePlayerModelInfo(list);
    EXPECT_EQ(text, "0*0*1/0*1*0/12*345*1");
    const auto back = PlayerInfo::ReadPlayerModelInfo(text);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].mainID, list[i].mainID);
        EXPECT_EQ(back[i].subID, list[i].subID);
        EXPECT_EQ(back[i].isGet, list[i].isGet);
    }
    EXPECT_EQ(PlayerInfo::WritePlayerModelInfo({}), "");
    // Started only now, so that it holds nothing but what reading the empty text logs.
    PlayerInfoLogCapture log;
    EXPECT_TRUE(PlayerInfo::ReadPlayerModelInfo("").empty());
    EXPECT_TRUE(log.lines.empty()) << "an empty text is no damage";
}

// The reader decides record by record: a piece that is not exactly three whole numbers is dropped,
// and the pieces around it are kept. In "0*0*1/0* 1*1/0*2*1" the space spoils the middle piece,
// leaving (0, 0) and (0, 2). A fourth field spoils a piece as well, and so does a number too large
// for int. A negative id is still a number and is kept, since the reader does not check ids
// against the catalogue.
TEST(PlayerInfoOwnership, ReaderTakesWhatMakesSenseOfDamagedTexts) {
    struct Case {
        const char* text;
        // The expected records as {mainID, subID, isGet}.
        std::vector<std::vector<int>> records;
    };
    const Case cases[] = {
        {"1/x/0", {}},
        {"0*0", {}},
        {"0*0*1//0*1*0", {{0, 0, 1}, {0, 1, 0}}},
        {"0*0*99999999999", {}},
        {"0*0*1/0*1*1/", {{0, 0, 1}, {0, 1, 1}}},
        {"/0*2*1", {{0, 2, 1}}},
        {"0*0*1/0* 1*1/0*2*1", {{0, 0, 1}, {0, 2, 1}}},
        {"0*0*1*7/0*3*1", {{0, 0, 1}, {0, 3, 1}}},
        {"***///***", {}},
        {"\xff\xfe garbage \x01", {}},
        {"-1*2*1", {{-1, 2, 1}}},
    };
    for (const Case& c : cases) {
        PlayerInfoLogCapture log;
        const auto list = PlayerInfo::ReadPlayerModelInfo(c.text);
        std::vector<std::vector<int>> got;
        for (const auto& m : list) got.push_back({m.mainID, m.subID, m.isGet});
        EXPECT_EQ(got, c.records) << "'" << c.text << "'";
        // A text counts as undamaged when writing the parsed list gives back the same characters.
        // "-1*2*1" passes, so no log line is asked for. "0*0*1/0*1*1/" yields both records but
        // comes back without its last slash, so it has to be logged although no ball was lost.
        const bool clean = PlayerInfo::WritePlayerModelInfo(list) == c.text;
        if (!clean) {
            EXPECT_TRUE(log.Has("damaged")) << "'" << c.text << "' should be logged as damaged";
        }
    }
}

TEST(PlayerInfoOwnership, StoredTextOfTheSameLengthIsTakenAsItIs) {
    // The balls include the last one of group 2 and the last one of group 3, so a load that stops
    // one record early would show.
    const std::set<Ball> owned{{0, 0}, {0, 4}, {2, 8}, {3, 4}};
    const std::string stored = CatalogueText(owned);
    GameHarness game(OnDay(PlayerStoreWith({{Key::AllModelInfoKey, stored}})));
    game.Frames(kSetUpFrames);
    EXPECT_EQ(game.store->GetString(Key::AllModelInfoKey), stored);
    EXPECT_EQ(PlayerInfo::Instance()->allModelInfoStr, stored);
    EXPECT_EQ(OwnedInProfile(), owned);
    EXPECT_EQ(OwnedOnScreen(), owned);
    EXPECT_EQ(PlayerInfo::Instance()->GetModelNum(), 4);
    // Of the nine balls in group 2 only (2, 8) is owned, and the counter has to follow the loaded
    // flags and not the catalogue's starting ones.
    EXPECT_EQ(AllModelList::Instance()->allModelList[2]->unlockNumText, "1/9");
    // The records keep the scene's ball models.
    EXPECT_NE(PlayerInfo::Instance()->GetModel(3, 4).modelObj, nullptr);
}

TEST(PlayerInfoOwnership, GrownCatalogueCarriesOwnedFlagsAndStoresTheMergedText) {
    // Stored by an older version whose catalogue ended after group 2.
    std::string old;
    const std::set<Ball> owned{{0, 0}, {0, 2}, {1, 3}, {2, 8}};
    for (int g = 0; g < 3; ++g) {
        // Groups 0 to 2 give 9 + 4 + 9 = 22 records, so the stored text is five records shorter
        // than the scene's 27.
        for (int i = 0; i < GameScene::kGroupSizes[g]; ++i) {
            if (!old.empty()) old += "/";
            old += std::to_string(g) + "*" + std::to_string(i) + "*" +
                   (owned.count({g, i}) ? "1" : "0");
        }
    }
    GameHarness game(OnDay(PlayerStoreWith({{Key::AllModelInfoKey, old}})));
    game.Frames(kSetUpFrames);
    // The merged text goes back to the store with all 27 records: the 22 stored flags are carried
    // over and the five balls of group 3 are added as not owned.
    EXPECT_EQ(game.store->GetString(Key::AllModelInfoKey), CatalogueText(owned));
    EXPECT_EQ(OwnedInProfile(), owned);
    EXPECT_EQ(OwnedOnScreen(), owned);
    EXPECT_EQ(PlayerInfo::Instance()->GetModelNum(), 4);
    EXPECT_EQ(PlayerInfo::Instance()->GetModel(3, 0).isGet,
              0);  // new balls start as the catalogue has them
    // A ball without a stored record still needs the scene's model, or there would be nothing to
    // show once it is won.
    EXPECT_NE(PlayerInfo::Instance()->GetModel(3, 0).modelObj, nullptr);
}

TEST(PlayerInfoOwnership, CatalogueGrownInTheMiddleKeepsTheBallsAfterIt) {
    // An older catalogue with three balls in group 1: every later record sits one place
    // earlier than now, yet the balls owned there stay owned.
    std::string old;
    // The stored text has 26 records against 27 now. Ball (2, 0) is record 12 in it, counted from
    // 0 (9 + 3), but place 12 of the present catalogue is ball (1, 3). Matching by position would
    // hand the player the wrong ball, so flags have to be matched by the two ids.
    const int oldSizes[] = {9, 3, 9, 5};
    const std::set<Ball> owned{{0, 0}, {1, 1}, {2, 0}, {2, 7}, {3, 4}};
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < oldSizes[g]; ++i) {
            if (!old.empty()) old += "/";
            old += std::to_string(g) + "*" + std::to_string(i) + "*" +
                   (owned.count({g, i}) ? "1" : "0");
        }
    }
    GameHarness game(OnDay(PlayerStoreWith({{Key::AllModelInfoKey, old}})));
    game.Frames(kSetUpFrames);
    EXPECT_EQ(game.store->GetString(Key::AllModelInfoKey), CatalogueText(owned));
    EXPECT_EQ(OwnedOnScreen(), owned);
}

TEST(PlayerInfoOwnership, DamagedStoredTextsAreRepairedKeepingWhatReads) {
    // Ball (0, 4) must stay out of this set. With it owned the text would hold "0*4*1", the find
    // below would come up empty and replace would throw.
    std::string middle = CatalogueText({{0, 0}, {0, 6}, {3, 2}});
    // Same length as the catalogue's text, one piece unreadable: ball (0, 4) of "0*4*0".
    middle.replace(middle.find("0*4*0"), 5, "0*4*x");
    struct Case {
        std::string stored;
        std::set<Ball> owned;
    };
    // Balls whose record cannot be read fall back to the catalogue's own flag. That is why the
    // cases with nothing readable still end with (0, 0) owned, and why "0*1*99999999999" costs
    // only ball (0, 1) while (0, 2) after it stays owned.
    const Case cases[] = {
        {"1/x/0", {{0, 0}}},
        {"0*0", {{0, 0}}},
        {"0*0*1//0*1*1", {{0, 0}, {0, 1}}},
        {"0*0*99999999999", {{0, 0}}},
        {"0*0*1/0*1*99999999999/0*2*1", {{0, 0}, {0, 2}}},
        {CatalogueText({{0, 0}, {0, 3}}) + "/", {{0, 0}, {0, 3}}},
        {"garbage \xff\x01 ***", {{0, 0}}},
        {middle, {{0, 0}, {0, 6}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored '" + c.stored + "'");
        // Declared before the harness so that it already listens while the stored text is loaded,
        // and is destroyed only after the game is gone.
        PlayerInfoLogCapture log;
        GameHarness game(OnDay(PlayerStoreWith({{Key::AllModelInfoKey, c.stored}})));
        game.Frames(kSetUpFrames);
        // The repaired text replaces the damaged one in the store and has the full 27 records,
        // however short the stored text was.
        EXPECT_EQ(game.store->GetString(Key::AllModelInfoKey), CatalogueText(c.owned));
        EXPECT_EQ(OwnedInProfile(), c.owned);
        EXPECT_EQ(OwnedOnScreen(), c.owned);
        EXPECT_EQ(PlayerInfo::Instance()->allModelInfo.size(), 27u);
        EXPECT_TRUE(log.Has("damaged"));
    }
}

TEST(PlayerInfoOwnership, SetModelInfoStoresClearModelOnlyInMemoryMissingBallIsEmpty) {
    GameHarness game;
    game.Frames(kSetUpFrames);
    PlayerInfo* info = PlayerInfo::Instance();

    // One call has to reach three places: the profile's list, the stored text and the item on the
    // collection screen with its group counter.
    info->SetModelInfo(2, 5, 1);
    EXPECT_EQ(game.store->GetString(Key::AllModelInfoKey), CatalogueText({{0, 0}, {2, 5}}));
    EXPECT_EQ(info->GetModel(2, 5).isGet, 1);
    EXPECT_EQ(AllModelList::Instance()->GetItem(2, 5)->modelInfo.isGet, 1);
    EXPECT_EQ(AllModelList::Instance()->allModelList[2]->unlockNumText, "1/9");
    // The flag is taken as given, so 0 takes a ball away again, even the starting ball.
    info->SetModelInfo(0, 0, 0);
    EXPECT_EQ(game.store->GetString(Key::AllModelInfoKey), CatalogueText({{2, 5}}));

    // Puts the list in memory back to the starting ball alone. The store goes on holding (2, 5),
    // so the two differ from here on.
    info->ClearModel();
    EXPECT_EQ(OwnedInProfile(), (std::set<Ball>{{0, 0}}));
    EXPECT_EQ(game.store->GetString(Key::AllModelInfoKey), CatalogueText({{2, 5}}))
        << "ClearModel writes nothing";

    // A missing ball comes back as an empty record and not as an error. Its ids are 0 and 0, the
    // same as those of the real first ball, so the ids alone cannot tell a caller that nothing was
    // found.
    const PlayerModelInfo missing = info->GetModel(7, 7);
    EXPECT_EQ(missing.mainID, 0);
    EXPECT_EQ(missing.subID, 0);
    EXPECT_EQ(missing.isGet, 0);
    EXPECT_EQ(missing.modelObj, nullptr);
    // Group 0 has the indices 0 to 8, so 9 is the first one past its end.
    EXPECT_EQ(info->GetModel(0, 9).modelObj, nullptr);
    // A ball that is not in the catalogue changes nothing but is harmless.
    info->SetModelInfo(9, 9, 1);
    EXPECT_EQ(OwnedInProfile(), (std::set<Ball>{{0, 0}}));
}

// ---- score rule -------------------------------------------------------------------------------

namespace {
struct ScoreFixture : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    // Valid only while the harness of this test lives. Each test gets a new harness and so a new
    // profile.
    PlayerInfo* info = nullptr;
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        // The frames also set up the first run, which puts the effect thresholds at 100 and 1000.
        // The score tests start from there.
        game->Frames(kSetUpFrames);
        info = PlayerInfo::Instance();
        // Unlocks and best scores work only in this mode, so it has to be set before any score is.
        GameManager::Instance()->SetM_GameStageType(GameStageType::normall);
    }
    // Counts plays since the game was created, and a new run does not reset it. Effect 0 is both
    // the whole small effect and the first part of the large one, so its count rises for either.
    int Plays(std::size_t effect) const {
        return PassEffectManager::Instance()->particleList[effect]->PlayCount();
    }
};
}  // namespace

TEST_F(ScoreFixture, SmallEffectAtOneTwoThreeAndFiveHundredThenOnlyThousands) {
    ASSERT_EQ(PassEffectManager::Instance()->particleList.size(), 3u);
    struct Step {
        int score;
        int small;   // total plays of effect 0 after the set
        int target;  // the next small threshold
    };
    // The state carries over from row to row, so their order matters. 210 passes 100 and moves the
    // target to 200; setting 210 again passes 200 and moves it to 300. 350 passes 300 and the
    // target skips to 500. After 500 the target rests at 600, but neither 600 nor 999 plays the
    // effect, so from there only the thousands count.
    const Step steps[] = {
        {90, 0, 100},  {210, 1, 200},                 // one threshold per set: 100 only
        {210, 2, 300},                                // the next set catches up on 200
        {299, 2, 300}, {350, 3, 500}, {400, 3, 500},  // no effect at 400
        {499, 3, 500}, {500, 4, 600}, {600, 4, 600}, {999, 4, 600},
    };
    for (const Step& s : steps) {
        info->SetNowScore(s.score);
        EXPECT_EQ(info->NowScore(), s.score);
        EXPECT_EQ(Plays(0), s.small) << "score " << s.score;
        EXPECT_EQ(info->targetPassEffectScore100, s.target) << "score " << s.score;
        EXPECT_EQ(Plays(1), 0) << "score " << s.score;
    }
    EXPECT_EQ(info->targetPassEffectScore1000, 1000);

    // 1000: the large effect runs as a routine, its three parts half a second apart.
    info->SetNowScore(1000);
    EXPECT_EQ(info->targetPassEffectScore1000, 2000);
    EXPECT_EQ(Plays(0), 5);
    EXPECT_EQ(Plays(1), 0);
    game->Frames(35);  // half a second and a little
    EXPECT_EQ(Plays(1), 1);
    EXPECT_EQ(Plays(2), 0);
    game->Frames(35);
    EXPECT_EQ(Plays(2), 1);
    game->Frames(60);
    EXPECT_EQ(Plays(0), 5);  // it ran once

    info->SetNowScore(1999);
    EXPECT_EQ(info->targetPassEffectScore1000, 2000);
    // 2000 and 3000 in one jump: one threshold now, the next one at the next set.
    info->SetNowScore(3500);
    EXPECT_EQ(info->targetPassEffectScore1000, 3000);
    EXPECT_EQ(Plays(0), 6);
    // No frame has run since 3500 was set, so a second large effect starts beside the first. Both
    // have to run to their end.
    info->SetNowScore(3501);
    EXPECT_EQ(info->targetPassEffectScore1000, 4000);
    EXPECT_EQ(Plays(0), 7);
    EXPECT_EQ(info->targetPassEffectScore100, 600);
    // Long enough for the later parts of both routines: one play from the score of 1000 plus two
    // from here makes 3 for effect 1 and for effect 2.
    game->Frames(90);
    EXPECT_EQ(Plays(1), 3);
    EXPECT_EQ(Plays(2), 3);
}

TEST_F(ScoreFixture, EachRunStartsTheThresholdsAgain) {
    // 150 moves the small target off 100 and 1200 moves the large one off 1000, so that Init has
    // something to put back.
    info->SetNowScore(150);
    info->SetNowScore(1200);
    info->Init();
    EXPECT_EQ(info->NowScore(), 0);
    EXPECT_EQ(info->targetPassEffectScore100, 100);
    EXPECT_EQ(info->targetPassEffectScore1000, 1000);
    // Read only now because play counts run on across runs; the check is on the one play that
    // follows.
    const int before = Plays(0);
    info->SetNowScore(100);
    EXPECT_EQ(Plays(0), before + 1);
}

TEST_F(ScoreFixture, EndlessScoreUnlocksStepSkinsAndScenesOnce) {
    StepModelManager* skins = StepModelManager::Instance();
    tarvScenceManager* scenes = tarvScenceManager::Instance();
    StairModelItemList* skinList = StairModelItemList::Instance();
    dromSceneModelItemList* sceneList = dromSceneModelItemList::Instance();
    ASSERT_TRUE(skins && scenes && skinList && sceneList);
    struct Step {
        int score;
        std::set<int> skinsOwned;
        std::set<int> scenesOwned;
    };
    // Skins 1 to 5 come at 200, 500, 1000, 2000 and 3000, and scenes 1 and 2 at 1000 and 3000. Id
    // 0 of both is owned from the start. The pairs 199/200, 499/500 and 2999/3000 show that
    // reaching the exact score is enough, and the repeated 3000 that it grants nothing twice.
    const Step steps[] = {
        {199, {0}, {0}},
        {200, {0, 1}, {0}},
        {499, {0, 1}, {0}},
        {500, {0, 1, 2}, {0}},
        {1000, {0, 1, 2, 3}, {0, 1}},
        {2000, {0, 1, 2, 3, 4}, {0, 1}},
        {2999, {0, 1, 2, 3, 4}, {0, 1}},
        {3000, {0, 1, 2, 3, 4, 5}, {0, 1, 2}},
        {3000, {0, 1, 2, 3, 4, 5}, {0, 1, 2}},
        {9000, {0, 1, 2, 3, 4, 5}, {0, 1, 2}},
    };
    for (const Step& s : steps) {
        info->SetNowScore(s.score);
        std::set<int> gotSkins, gotScenes;
        for (int id = 0; id < 6; ++id)
            if (skins->IsGetStepModelAllListById(id)) gotSkins.insert(id);
        for (int id = 0; id < 3; ++id)
            if (scenes->IsGetSceneByID(id)) gotScenes.insert(id);
        EXPECT_EQ(gotSkins, s.skinsOwned) << "score " << s.score;
        EXPECT_EQ(gotScenes, s.scenesOwned) << "score " << s.score;
        // One unlock animation waits per skin or scene won, however often the score is set.
        EXPECT_EQ(skinList->playAnimList.size(), s.skinsOwned.size() - 1) << "score " << s.score;
        // The minus one is for id 0, which was not won and has no animation waiting. At 3000 that
        // makes 6 - 1 = 5 skins and 3 - 1 = 2 scenes.
        EXPECT_EQ(sceneList->playAnimList.size(), s.scenesOwned.size() - 1) << "score " << s.score;
    }
    // A new run scoring again grants nothing new.
    info->Init();
    // Init resets the score and the thresholds but not what was won, so 3000 finds everything
    // already owned and adds no animation.
    info->SetNowScore(3000);
    EXPECT_EQ(skinList->playAnimList.size(), 5u);
    EXPECT_EQ(sceneList->playAnimList.size(), 2u);
}

TEST_F(ScoreFixture, OneBigScoreGrantsEverythingItReaches) {
    // Unlike the pass effects, which take one threshold per set, unlocks take all thresholds
    // reached in a single call: 2500 covers 200, 500, 1000 and 2000 and stops short of 3000.
    info->SetNowScore(2500);
    for (int id = 0; id <= 4; ++id)
        EXPECT_TRUE(StepModelManager::Instance()->IsGetStepModelAllListById(id)) << id;
    EXPECT_FALSE(StepModelManager::Instance()->IsGetStepModelAllListById(5));
    EXPECT_TRUE(tarvScenceManager::Instance()->IsGetSceneByID(1));
    EXPECT_FALSE(tarvScenceManager::Instance()->IsGetSceneByID(2));
}

TEST_F(ScoreFixture, ChallengeModeGrantsNothingAndHasNoBestScore) {
    // Set before the recording client is installed, so this report does not end up in the list
    // that is expected to be empty at the end.
    info->SetBestScore(700);
    ASSERT_EQ(info->bestScore, 700);
    auto social = std::make_shared<RecordingSocialClient>();
    engine::Social::SetClient(social);
    // Signed in on purpose: an empty report list then has to come from the mode and not from a
    // missing connection.
    GameManager::Instance()->SetIsConnect(true);

    GameManager::Instance()->SetM_GameStageType(GameStageType::challenge);
    info->SetNowScore(5000);
    EXPECT_EQ(info->NowScore(), 5000);
    // The score is far past several thresholds, yet one set plays effect 0 once.
    EXPECT_EQ(Plays(0), 1);  // the pass effects are the same in both modes
    for (int id = 1; id < 6; ++id)
        EXPECT_FALSE(StepModelManager::Instance()->IsGetStepModelAllListById(id)) << id;
    for (int id = 1; id < 3; ++id)
        EXPECT_FALSE(tarvScenceManager::Instance()->IsGetSceneByID(id)) << id;
    EXPECT_TRUE(StairModelItemList::Instance()->playAnimList.empty());

    // The method answers 0 in challenge mode while the field keeps the endless best. Code that
    // needs the endless value in this mode has to read the field.
    EXPECT_EQ(info->BestScore(), 0);
    info->SetBestScore(9999);
    EXPECT_EQ(info->bestScore, 700);
    EXPECT_EQ(game->store->GetInt(Key::BestScoreKey), 700);
    EXPECT_TRUE(info->IsGetBestScore()) << "the flag of the endless best is left as it was";
    EXPECT_TRUE(social->scores.empty());

    GameManager::Instance()->SetM_GameStageType(GameStageType::normall);
    EXPECT_EQ(info->BestScore(), 700);
}

// ---- combos and best scores --------------------------------------------------------------------

TEST(PlayerInfoCombo, ZeroShowsNothingAComboShowsOneMoreANewBestIsStored) {
    GameHarness game(OnDay(PlayerStoreWith({}, {{Key::BestComboNumKey, 5}})));
    game.Frames(kSetUpFrames);
    PlayerInfo* info = PlayerInfo::Instance();
    PlayPanel* play = PlayPanel::Instance();
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(info->bestCombo, 5);
    // The label's text before any combo is not fixed here; the test only asks that a zero leaves
    // it alone.
    const std::string before = play->ComboText();

    info->SetCombo(0);
    EXPECT_EQ(info->Combo(), 0);
    EXPECT_EQ(play->ComboText(), before);
    EXPECT_EQ(info->bestCombo, 5);
    EXPECT_EQ(game.store->GetInt(Key::BestComboNumKey), 5);

    // The label shows the combo plus one. 3 is below the stored best of 5, so the best stays.
    info->SetCombo(3);
    EXPECT_EQ(play->ComboText(), "X 4");
    EXPECT_EQ(info->bestCombo, 5);

    // The best keeps the plain combo of 7, not the 8 on the label.
    info->SetCombo(7);
    EXPECT_EQ(play->ComboText(), "X 8");
    EXPECT_EQ(info->bestCombo, 7);
    EXPECT_EQ(game.store->GetInt(Key::BestComboNumKey), 7);

    // The end of a combo neither clears the label nor lowers the best.
    info->SetCombo(0);
    EXPECT_EQ(play->ComboText(), "X 8");
    EXPECT_EQ(info->bestCombo, 7);
    EXPECT_EQ(game.store->GetInt(Key::BestComboNumKey), 7);
}

TEST_F(ScoreFixture, BestScoreIsStoredAnnouncedAndReportedWhenSignedIn) {
    std::vector<PlayerInfoType> raised;
    // Collects the kinds of change announced, to show that only a new best is announced and not
    // every score.
    info->PlayerInfoUpDateEvent.Add([&](PlayerInfoType t) { raised.push_back(t); });
    auto social = std::make_shared<RecordingSocialClient>();
    engine::Social::SetClient(social);
    GameManager::Instance()->SetIsConnect(true);
    using Score = RecordingSocialClient::Score;

    info->SetBestScore(120);
    EXPECT_TRUE(info->IsGetBestScore());
    EXPECT_EQ(info->BestScore(), 120);
    EXPECT_EQ(game->store->GetInt(Key::BestScoreKey), 120);
    EXPECT_EQ(raised, std::vector<PlayerInfoType>{PlayerInfoType::BestScore});

    // The flag tells about the latest score only: a lower one clears it although the best of 120
    // stands.
    info->SetBestScore(80);
    EXPECT_FALSE(info->IsGetBestScore());
    EXPECT_EQ(info->BestScore(), 120);
    info->SetBestScore(120);  // equal is no new best
    EXPECT_FALSE(info->IsGetBestScore());
    EXPECT_EQ(game->store->GetInt(Key::BestScoreKey), 120);
    EXPECT_EQ(raised.size(), 1u);

    // Every score goes to the leaderboard while signed in, best or not.
    EXPECT_EQ(social->scores, (std::vector<Score>{{120, "leaderboard_global_ranking"},
                                                  {80, "leaderboard_global_ranking"},
                                                  {120, "leaderboard_global_ranking"}}));

    GameManager::Instance()->SetIsConnect(false);
    // Storing the best does not depend on being signed in; only the report is left out.
    info->SetBestScore(500);
    EXPECT_TRUE(info->IsGetBestScore());
    EXPECT_EQ(game->store->GetInt(Key::BestScoreKey), 500);
    EXPECT_EQ(social->scores.size(), 3u) << "nothing is reported while signed out";

    // A new run clears the flag.
    info->Init();
    EXPECT_FALSE(info->IsGetBestScore());
}

// ---- daily sign-in ------------------------------------------------------------------------------

namespace {
struct SignFixture : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    PlayerInfo* info = nullptr;
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->Frames(kSetUpFrames);
        info = PlayerInfo::Instance();
        // Sign works out the next sign-in time from this field, so the tests set it by hand. The
        // afternoon hour makes the next midnight differ from 24 hours later.
        info->netTimeNow = DateTime::FromCivil(2026, 3, 14, 15, 9, 26).value();
    }
};
}  // namespace

TEST_F(SignFixture, SeventhSignInStartsTheNextWeek) {
    // Set directly in the field and so not stored. The missing week key checked below therefore
    // shows that the first six sign-ins do not write the week.
    info->getWeakID = 3;
    for (int day = 1; day <= 6; ++day) {
        // The network time is the same for all the calls and each one still counts. Sign itself
        // does not hold to one sign-in a day, so its caller has to.
        info->Sign(10, false, 0);
        EXPECT_EQ(info->GetGiftID(), day);
        EXPECT_EQ(game->store->GetInt(Key::GetGiftIDKey), day);
    }
    EXPECT_EQ(info->Coin(), 60);
    EXPECT_EQ(game->store->GetInt(Key::CoinKey), 60);
    EXPECT_FALSE(game->store->HasKey(Key::GetWeakIDKey));

    // The gift number runs from 0 to 6: the seventh sign-in takes it from 6 back to 0 and the week
    // from 3 to 4. The day's gems are still paid, 60 + 10 = 70.
    info->Sign(10, false, 0);
    EXPECT_EQ(info->GetGiftID(), 0);
    EXPECT_EQ(game->store->GetInt(Key::GetGiftIDKey), 0);
    EXPECT_EQ(info->GetWeakID(), 4);
    EXPECT_EQ(game->store->GetInt(Key::GetWeakIDKey), 4);
    EXPECT_EQ(info->Coin(), 70);
}

TEST_F(SignFixture, ABallDayOutsideTheMysteryBallsOnlyAdvancesTheCalendar) {
    const std::string ownership = game->store->GetString(Key::AllModelInfoKey).value_or("");
    // The mystery balls are the four of group 1, ids 0 to 3. So 4 is the first id past the end, -1
    // lies below the range and 99 far above it. Three sign-ins stay short of the seventh, so the
    // gift number only rises.
    for (int modelID : {4, -1, 99}) {
        const int day = info->GetGiftID();
        // With the ball flag set the gem amount is ignored, so the 500 must not show up in the
        // coins below.
        info->Sign(500, true, modelID);
        EXPECT_EQ(info->GetGiftID(), day + 1) << modelID;
        EXPECT_EQ(game->store->GetInt(Key::GetGiftIDKey), day + 1) << modelID;
    }
    EXPECT_EQ(info->Coin(), 0);
    EXPECT_FALSE(game->store->HasKey(Key::CoinKey));
    EXPECT_EQ(game->store->GetString(Key::AllModelInfoKey), ownership);
    EXPECT_EQ(info->GetModelNum(), 1);
    EXPECT_FALSE(game->store->HasKey(Key::ModelMainIDKey));
    EXPECT_FALSE(ShowModelPanel::Instance()->IsOnScreen());
}

TEST_F(SignFixture, ABallDayOwnsAndChoosesTheMysteryBall) {
    // The last argument is an index within group 1, so 2 means ball (1, 2). The one call marks it
    // owned, stores that, selects it on the collection screen, makes it the player's ball and
    // opens the panel that shows it.
    info->Sign(0, true, 2);
    EXPECT_EQ(info->GetModel(1, 2).isGet, 1);
    EXPECT_EQ(game->store->GetString(Key::AllModelInfoKey), CatalogueText({{0, 0}, {1, 2}}));
    EXPECT_EQ(info->GetModelNum(), 2);
    ModelItem* item = AllModelList::Instance()->GetItem(1, 2);
    EXPECT_EQ(item->modelInfo.isGet, 1);
    EXPECT_EQ(AllModelList::Instance()->SelectModelItem(), item);
    EXPECT_EQ(AllModelList::Instance()->allModelList[1]->unlockNumText, "1/4");
    EXPECT_EQ(info->NowModelInfo().mainID, 1);
    EXPECT_EQ(info->NowModelInfo().subID, 2);
    EXPECT_EQ(game->store->GetInt(Key::ModelMainIDKey), 1);
    EXPECT_EQ(game->store->GetInt(Key::ModelSubIDKey), 2);
    EXPECT_TRUE(ShowModelPanel::Instance()->IsOnScreen());
    // The ball's model hangs under the player now.
    ASSERT_NE(item->modelInfo.modelObj, nullptr);
    // The parent is the same node the profile found at creation, so the player carries the very
    // object the collection item refers to.
    EXPECT_EQ(item->modelInfo.modelObj->transform()->parent(), info->nowModelPos);
    EXPECT_EQ(info->Coin(), 0);
    EXPECT_EQ(info->GetGiftID(), 1);
}

TEST_F(SignFixture, NextSignInTimeIsTheNextMidnightInTheFixedForm) {
    info->Sign(10, false, 0);
    // From 14 March 15:09:26 the next time is 15 March 00:00:00, not 15 March 15:09:26. A player
    // may sign in late one day and early the next.
    EXPECT_EQ(info->nextSignTime, DateTime::FromCivil(2026, 3, 15).value());
    const auto stored = game->store->GetString(Key::NextSignTimeKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, "2026-03-15 00:00:00");
    // Reading the stored text back gives the same time, so a relaunch can compare it with the
    // network clock without loss.
    EXPECT_EQ(DateTime::Parse(*stored), info->nextSignTime);

    // Late on the last day of the calendar there is no next midnight: no crash, and a
    // stored text that still reads back.
    info->netTimeNow = DateTime::MaxValue();
    info->Sign(10, false, 0);
    const auto last = game->store->GetString(Key::NextSignTimeKey);
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(DateTime::Parse(*last).has_value()) << *last;
}

// ---- gems -----------------------------------------------------------------------------------

// A stored gem count near the largest int (a long-played or edited profile) plus a reward
// stops at the limit instead of wrapping round to a negative count.
TEST(PlayerInfoGems, RewardsStopAtTheLargestCountInsteadOfWrappingRound) {
    constexpr int kMax = std::numeric_limits<int>::max();
    auto store = std::make_shared<engine::MemoryStore>();
    // Stored before the harness starts, so the profile loads a count that is five short of the
    // limit.
    store->SetInt(Key::CoinKey, kMax - 5);
    GameHarness game({.store = store, .overlay = {}});
    game.Frames(kSetUpFrames);
    PlayerInfo* info = PlayerInfo::Instance();
    ASSERT_EQ(info->Coin(), kMax - 5);

    info->AddCoin(3);
    EXPECT_EQ(info->Coin(), kMax - 2);
    // Only 2 gems fit between the present count and the limit, so 2 of the 10000 are added and the
    // rest is lost.
    game.Press(engine::KeyCode::A);  // the developer key: 10000 gems
    EXPECT_EQ(info->Coin(), kMax);
    EXPECT_EQ(store->GetInt(Key::CoinKey), kMax);
    // The limit works upwards only: a negative amount is taken off in full, from the limit itself.
    info->AddCoin(-100);  // spending still takes gems off
    EXPECT_EQ(info->Coin(), kMax - 100);
}
