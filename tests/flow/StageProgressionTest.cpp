// Speed and stage progression in the real scene, headless: the endless ramp driven landing by
// landing through PlayerInfo::SetStepNum, the challenge level set-up, the count of cleared
// levels with its stored keys and the step skins and scenes it earns, and the game's
// behaviour on broken difficulty documents. Each test lays its own documents over the
// game's resources from a temporary folder, so the numbers below are the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/profile/StepModelManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/ui/StairModelItemList.h"
#include "game/ui/dromSceneModelItemList.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// A temporary resources folder holding the test's own difficulty documents.
class Overlay {
public:
    // The process id keeps test processes that run side by side apart, and the serial keeps apart
    // several overlays in one process. Creating the deeper folder creates Configure as well, so
    // the two writers below can open their files without making directories first.
    Overlay() {
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("ballhop-flow-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::create_directories(dir / "Configure" / "ChallengeModel");
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor. The
    // tests declare the overlay before the harness, so it is destroyed after it and the folder
    // exists for the harness's whole life, relaunches included.
    ~Overlay() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder the other still uses.
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // A document that is never written here does not exist in the folder. The tests write before
    // they build the harness, so the text is in place when the game starts.
    void Endless(const std::string& text) {
        Write(dir / "Configure" / "StageConfigure.json", text);
    }
    void Challenge(const std::string& text) {
        Write(dir / "Configure" / "ChallengeModel" / "ChallengeConfigure.json", text);
    }
    std::string Path() const { return dir.string(); }

private:
    // Truncation makes a second call replace the first document. The stream closes at the end of
    // the function, so the text has been handed to the file system by the time the caller goes on.
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    fs::path dir;
};

struct StageRow {
    int stepNum;
    float speed;
    float jewel;  // marks the row, so the stage in force can be told apart
};

// Builds the JSON text by hand in the order of the given rows. std::to_string writes a float with
// six decimals, so 1.5 becomes 1.500000 and anything finer than a millionth is lost; the expected
// values below need tolerances partly for that reason. step_P puts its whole weight on the first
// class, and fields not written here are left to the loader.
std::string StageProgressDocument(const std::vector<StageRow>& rows) {
    std::string text = "{\"infoList\": [";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) text += ", ";
        text += "{\"level\": " + std::to_string(i) +
                ", \"stepNum\": " + std::to_string(rows[i].stepNum) +
                ", \"speed\": " + std::to_string(rows[i].speed) +
                ", \"jewel_P\": " + std::to_string(rows[i].jewel) +
                ", \"step_P\": [1,0,0,0,0,0,0,0,0,0]}";
    }
    return text + "]}";
}

// Every line the log receives while the test runs.
struct StageLogCapture {
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    // The sink that was in force before, put back by the destructor so that later tests do not log
    // into a dead object.
    engine::Log::Sink old;
    StageLogCapture() {
        // The sink captures this, so the object has to stay at its address while installed. Tests
        // that check what loading reports declare it before the harness, because the documents are
        // read while the harness starts. The text arrives as a string_view and is copied, since
        // the view need not outlive the call.
        old = engine::Log::SetSink([this](engine::LogLevel l, std::string_view t) {
            lines.push_back({l, std::string(t)});
        });
    }
    ~StageLogCapture() { engine::Log::SetSink(old); }
    // Everything above plain information counts as a problem, in the order it was logged; the
    // copies stay valid after further logging.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.level != engine::LogLevel::Info) out.push_back(l.text);
        return out;
    }
    // Compares the whole line, not a part of it, so a line ending in 1 is not taken for one ending
    // in 10.
    bool HasInfo(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
            return l.level == engine::LogLevel::Info && l.text == text;
        });
    }
};

// Only the path is handed over, not ownership: the overlay has to outlive the harness built from
// these options.
GameHarness::Options WithOverlay(const Overlay& overlay) {
    GameHarness::Options o;
    o.overlay = overlay.Path();
    return o;
}

// Looks the manager up on each call. After a relaunch the tests go through this again instead of
// using a pointer taken earlier.
GameManager* StageGm() {
    return GameManager::Instance();
}

// The mode is set before Init so that Init prepares an endless run; the game launches in challenge
// mode.
void StartEndlessRun() {
    StageGm()->SetM_GameStageType(GameStageType::normall);
    StageGm()->Init();
}

// One landing, as the ball reports it.
void Land() {
    // Goes up from the current count by exactly one, so no count is skipped and the landing on
    // which a row begins is always met.
    PlayerInfo::Instance()->SetStepNum(PlayerInfo::Instance()->StepNum() + 1);
}

// Asks for the level after the current one, even on the last row. With three rows and level 2 this
// writes 3; the game brings the level back to 2 but still counts the clear.
void ClearLevel() {
    StageGm()->SetNowChallengLevel(StageGm()->NowChallengLevel() + 1);
}

// Gives round increments: (1.5 - 1.0) / 50 = 0.01 per landing in the first stage and (2.0 - 1.5) /
// (150 - 50) = 0.005 in the second. The third row has no successor, so the speed stays there.
const std::vector<StageRow> kExampleRows = {{0, 1.0f, 0.1f}, {50, 1.5f, 0.2f}, {150, 2.0f, 0.3f}};

}  // namespace

// ---- endless ramp ------------------------------------------------------------------------

TEST(EndlessRamp, RisesOneIncrementPerLandingAndMeetsEachRowAtItsStepCount) {
    Overlay overlay;
    overlay.Endless(StageProgressDocument(kExampleRows));
    GameHarness h(WithOverlay(overlay));
    h.Frames(1);
    StartEndlessRun();

    GameManager* gm = StageGm();
    EXPECT_NEAR(gm->Speed(), 1.0f, 1e-6);
    // Derived from the first two rows: half a unit of speed spread over 50 landings.
    EXPECT_NEAR(gm->addSpeedValue, 0.01f, 1e-7);
    EXPECT_EQ(gm->NextStepNum(), 50);
    EXPECT_NEAR(gm->NextStageSpeed(), 1.5f, 1e-6);
    EXPECT_EQ(gm->NowLevel(), 0);
    EXPECT_NEAR(gm->nowGameStage.jewel_P, 0.1f, 1e-6);

    // Stops at the 49th landing, where the speed is 1.49, to show that the stage does not change
    // early. The tolerance is wider than for the start speed because rounding adds up over
    // repeated float additions.
    for (int s = 1; s < 50; ++s) {
        Land();
        ASSERT_NEAR(gm->Speed(), 1.0f + 0.01f * static_cast<float>(s), 1e-4) << "landing " << s;
        ASSERT_EQ(gm->NowLevel(), 0) << "landing " << s;
        ASSERT_NEAR(gm->nowGameStage.jewel_P, 0.1f, 1e-6) << "landing " << s;
    }
    Land();  // the 50th
    // The 50th landing takes the old increment first, 1.49 + 0.01, and only then moves to row 1.
    // If the row changed first, the speed would be 1.495, well outside the tolerance.
    EXPECT_NEAR(gm->Speed(), 1.5f, 1e-4);
    EXPECT_EQ(gm->NowLevel(), 1);
    EXPECT_NEAR(gm->addSpeedValue, 0.005f, 1e-7);
    EXPECT_EQ(gm->NextStepNum(), 150);
    EXPECT_NEAR(gm->NextStageSpeed(), 2.0f, 1e-6);
    EXPECT_NEAR(gm->nowGameStage.jewel_P, 0.2f, 1e-6);

    // Row 1 counts from its own start: landing 51 gives 1.505 and landing 149 gives 1.995.
    for (int s = 51; s < 150; ++s) {
        Land();
        ASSERT_NEAR(gm->Speed(), 1.5f + 0.005f * static_cast<float>(s - 50), 1e-4)
            << "landing " << s;
        ASSERT_EQ(gm->NowLevel(), 1) << "landing " << s;
    }
    Land();  // the 150th: the last row
    EXPECT_NEAR(gm->Speed(), 2.0f, 1e-4);
    EXPECT_EQ(gm->NowLevel(), 2);
    // On the last row -1 stands for "no next row" in both the step count and the speed, and the
    // increment becomes 0.
    EXPECT_EQ(gm->NextStepNum(), -1);
    EXPECT_FLOAT_EQ(gm->NextStageSpeed(), -1.0f);
    EXPECT_FLOAT_EQ(gm->addSpeedValue, 0.0f);
    EXPECT_NEAR(gm->nowGameStage.jewel_P, 0.3f, 1e-6);

    // Later speeds are compared with the value actually reached, not with 2.0, because the sum of
    // 150 additions may be off by rounding. What matters is that 450 more landings do not move it
    // at all.
    const float frozen = gm->Speed();
    for (int s = 151; s <= 600; ++s) Land();
    EXPECT_FLOAT_EQ(gm->Speed(), frozen);
    EXPECT_EQ(gm->NowLevel(), 2);
    EXPECT_NEAR(gm->nowGameStage.jewel_P, 0.3f, 1e-6);
}

TEST(EndlessRamp, ANewRunStartsTheRampAgainAndChallengeLandingsLeaveTheSpeedAlone) {
    Overlay overlay;
    overlay.Endless(StageProgressDocument(kExampleRows));
    GameHarness h(WithOverlay(overlay));
    h.Frames(1);
    StartEndlessRun();
    // Seventy landings go 20 past the second row, to about 1.6, so count, stage and speed all
    // differ from their start values and a missing reset would show.
    for (int s = 0; s < 70; ++s) Land();
    ASSERT_EQ(StageGm()->NowLevel(), 1);

    // Play, then back to Start: the set-up of the next run resets count, stage and speed.
    StageGm()->SetGameState(GameState::Play);
    h.Frames(3);
    StageGm()->SetGameState(GameState::Start);
    h.Frames(1);
    EXPECT_EQ(PlayerInfo::Instance()->StepNum(), 0);
    EXPECT_EQ(StageGm()->NowLevel(), 0);
    EXPECT_NEAR(StageGm()->Speed(), 1.0f, 1e-6);
    EXPECT_EQ(StageGm()->NextStepNum(), 50);

    // In challenge mode landings count but do not ramp.
    StageGm()->SetM_GameStageType(GameStageType::challenge);
    StageGm()->Init();
    // The overlay holds no challenge document, so this speed comes from the shipped one and is
    // compared only with itself. Eighty landings would cross the endless row at 50 if the ramp
    // were still running.
    const float speed = StageGm()->Speed();
    for (int s = 0; s < 80; ++s) Land();
    EXPECT_FLOAT_EQ(StageGm()->Speed(), speed);
    EXPECT_EQ(StageGm()->NowLevel(), 0);
}

TEST(EndlessRamp, WritingAddSpeedAddsOneIncrementWhateverTheValue) {
    Overlay overlay;
    overlay.Endless(StageProgressDocument(kExampleRows));
    GameHarness h(WithOverlay(overlay));
    h.Frames(1);
    StartEndlessRun();
    GameManager* gm = StageGm();
    // The last entry is worked out once, when the array is built, and is 2.0. NAN and INFINITY
    // would spoil the speed for good if the written value entered the sum.
    const float written[] = {0.0f, 1.0f, -1.0f, 1e9f, -1e9f, NAN, INFINITY, gm->AddSpeed() + 1};
    for (float value : written) {
        const float before = gm->AddSpeed();
        EXPECT_FLOAT_EQ(before, gm->Speed());
        gm->SetAddSpeed(value);
        EXPECT_FLOAT_EQ(gm->Speed(), before + 0.01f) << "written " << value;
        EXPECT_FLOAT_EQ(gm->AddSpeed(), gm->Speed());
    }
    // Eight writes give 1.08. They bypass the step count, so no stage change interferes.
    EXPECT_NEAR(gm->Speed(), 1.0f + 0.01f * static_cast<float>(std::size(written)), 1e-5);
}

TEST(EndlessRamp, OneRowRunsTheWholeGameAtItsSpeed) {
    Overlay overlay;
    overlay.Endless(StageProgressDocument({{0, 1.3f, 0.4f}}));
    StageLogCapture log;
    GameHarness h(WithOverlay(overlay));
    h.Frames(1);
    StartEndlessRun();
    // With no second row there is no difference to divide by: the run starts in the state the
    // longer ramp reaches only on its last row.
    EXPECT_EQ(StageGm()->NextStepNum(), -1);
    EXPECT_FLOAT_EQ(StageGm()->NextStageSpeed(), -1.0f);
    EXPECT_FLOAT_EQ(StageGm()->addSpeedValue, 0.0f);
    for (int s = 0; s < 500; ++s) Land();
    EXPECT_FLOAT_EQ(StageGm()->Speed(), 1.3f);
    EXPECT_EQ(StageGm()->NowLevel(), 0);
    EXPECT_NEAR(StageGm()->nowGameStage.jewel_P, 0.4f, 1e-6);
    // Only lines about this document are checked; other problems logged during start-up do not
    // fail the test.
    for (const std::string& line : log.Problems())
        EXPECT_EQ(line.find("StageConfigure"), std::string::npos) << "a valid document: " << line;
}

// The shipped document: each row's speed is met at the landing where the row begins.
TEST(EndlessRamp, ShippedStagesAreReachedAtTheirStepCounts) {
    GameHarness h;
    h.Frames(1);
    StartEndlessRun();
    // Takes a copy, so the expected rows do not depend on what the manager does to its own list
    // during the run.
    const std::vector<GameStage> rows = StageGm()->gameStageList.infoList;
    ASSERT_GE(rows.size(), 2u);
    ASSERT_EQ(rows[0].stepNum, 0);
    EXPECT_FLOAT_EQ(StageGm()->Speed(), rows[0].speed);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // Lands until the count equals the row's stepNum. The level is checked before each
        // landing, including the one that crosses over, so an early change of stage is caught as
        // well as a late one.
        while (PlayerInfo::Instance()->StepNum() < rows[r].stepNum) {
            ASSERT_EQ(StageGm()->NowLevel(), static_cast<int>(r) - 1);
            Land();
        }
        EXPECT_EQ(StageGm()->NowLevel(), static_cast<int>(r)) << "row " << r;
        // The tolerance is looser than above because rounding builds up over the whole shipped
        // ramp.
        EXPECT_NEAR(StageGm()->Speed(), rows[r].speed, 1e-3) << "row " << r;
    }
    EXPECT_EQ(StageGm()->NextStepNum(), -1);
}

// ---- challenge levels ----------------------------------------------------------------------

namespace {
// Three rows, so the valid levels are 0 to 2. Each has its own speed, which tells the row that was
// set up.
const std::vector<StageRow> kLevels = {{0, 1.2f, 0.0f}, {10, 1.4f, 0.0f}, {12, 1.6f, 0.0f}};
}

TEST(ChallengeLevels, StoredLevelBeyondTheListIsClampedInMemoryOnly) {
    Overlay overlay;
    overlay.Challenge(StageProgressDocument(kLevels));
    GameHarness h(WithOverlay(overlay));
    // The first key holds the row to play and the second the number of cleared levels. Level 7
    // lies beyond the last row, 2, while a count of 9 is valid with any list.
    PlayerPrefs::SetInt(PlayerInfoKey::ChallengBestLevelKey, 7);
    PlayerPrefs::SetInt(PlayerInfoKey::ChallengBestLevelNumKey, 9);
    // The harness was already running when the keys were written; the relaunch makes the game read
    // them.
    h.Relaunch();
    h.Frames(1);  // consent passes, the Start set-up runs in the default (challenge) mode

    GameManager* gm = StageGm();
    EXPECT_EQ(gm->M_GameStageType(), GameStageType::challenge);
    EXPECT_EQ(gm->NowChallengLevel(), 2);
    EXPECT_FLOAT_EQ(gm->Speed(), 1.6f);
    EXPECT_EQ(gm->nowGameStage.stepNum, 12);
    // The count is not clamped to the list: 9 clears stay 9, and the next number shown is one
    // more.
    EXPECT_EQ(gm->NowChallengLevelNum(), 9);
    EXPECT_EQ(gm->NextChallengLevelNum(), 10);
    EXPECT_EQ(gm->nextChallengLevelNum, 10);
    // The stored level is still 7 although the game plays level 2, so reading and setting up a
    // level must not write the clamped value back.
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerInfoKey::ChallengBestLevelKey, -1), 7);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerInfoKey::ChallengBestLevelNumKey, -1), 9);

    // The speed is the level's for the whole run.
    for (int s = 0; s < 30; ++s) Land();
    EXPECT_FLOAT_EQ(gm->Speed(), 1.6f);
}

TEST(ChallengeLevels, ClearingCountsClampsAtTheLastRowAndStoresBothKeys) {
    Overlay overlay;
    overlay.Challenge(StageProgressDocument(kLevels));
    StageLogCapture log;
    GameHarness h(WithOverlay(overlay));
    h.Frames(1);
    GameManager* gm = StageGm();
    ASSERT_EQ(gm->NowChallengLevel(), 0);
    ASSERT_EQ(gm->NowChallengLevelNum(), 0);

    std::vector<PlayerInfoType> announced;
    // Collects every kind of announcement; only the ChallengeLevel ones are counted below.
    PlayerInfo::Instance()->PlayerInfoUpDateEvent.Add(
        [&](PlayerInfoType t) { announced.push_back(t); });

    struct Expect {
        int num, level;
    };
    // The two numbers part at the third clear: the count goes on to 3 while the requested level 3
    // falls back to 2, the last row.
    const Expect after[] = {{1, 1}, {2, 2}, {3, 2}, {4, 2}};
    for (const Expect& e : after) {
        ClearLevel();
        EXPECT_EQ(gm->NowChallengLevelNum(), e.num);
        EXPECT_EQ(gm->NowChallengLevel(), e.level) << "after clear " << e.num;
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerInfoKey::ChallengBestLevelNumKey, -1), e.num);
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerInfoKey::ChallengBestLevelKey, -1), e.level);
    }
    // One announcement per clear, including the two clears that leave the level where it was.
    EXPECT_EQ(std::count(announced.begin(), announced.end(), PlayerInfoType::ChallengeLevel), 4);
    EXPECT_TRUE(log.HasInfo("(已有)玩家当前关卡:1"));
    EXPECT_TRUE(log.HasInfo("(已有)玩家当前关卡:2"));
    // The count does reach 3, but no such line appears with that number, which agrees with a level
    // that stops at 2.
    EXPECT_FALSE(log.HasInfo("(已有)玩家当前关卡:3"));

    // A new launch reads both back; the next level played is the last row.
    h.Relaunch();
    h.Frames(1);
    EXPECT_EQ(StageGm()->NowChallengLevelNum(), 4);
    EXPECT_EQ(StageGm()->NowChallengLevel(), 2);
    EXPECT_FLOAT_EQ(StageGm()->Speed(), 1.6f);
}

TEST(ChallengeLevels, ClearedLevelCountsGrantStepSkinsAndScenesOnce) {
    Overlay overlay;
    overlay.Challenge(StageProgressDocument(kLevels));
    GameHarness h(WithOverlay(overlay));
    h.Frames(1);
    StepModelManager* skins = StepModelManager::Instance();
    tarvScenceManager* scenes = tarvScenceManager::Instance();
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(scenes, nullptr);
    // Both lists must exist in the scene because the loop reads their animation queues through
    // these pointers.
    ASSERT_NE(StairModelItemList::Instance(), nullptr);
    ASSERT_NE(dromSceneModelItemList::Instance(), nullptr);

    struct Grant {
        int levels, id;
    };
    // The thresholds are numbers of cleared levels, not row indices: the document has three rows,
    // yet the grants go on up to 50.
    const Grant skinGrants[] = {{5, 1}, {10, 2}, {20, 3}, {30, 4}, {50, 5}};
    const Grant sceneGrants[] = {{10, 1}, {30, 2}};

    // Runs two clears past the last threshold, to see that nothing is granted afterwards. No frame
    // runs inside the loop, so a grant has to take effect within the clear itself.
    for (int cleared = 1; cleared <= 52; ++cleared) {
        ClearLevel();
        ASSERT_EQ(StageGm()->NowChallengLevelNum(), cleared);
        std::size_t skinsDue = 0, scenesDue = 0;
        for (const Grant& g : skinGrants) {
            // Comparing with the condition tests both sides of each threshold: skin 2 must be
            // missing after 9 clears and present after 10.
            EXPECT_EQ(skins->IsGetStepModelAllListById(g.id), cleared >= g.levels)
                << "step skin " << g.id << " after " << cleared << " clears";
            if (cleared >= g.levels) ++skinsDue;
        }
        for (const Grant& g : sceneGrants) {
            EXPECT_EQ(scenes->IsGetSceneByID(g.id), cleared >= g.levels)
                << "scene " << g.id << " after " << cleared << " clears";
            if (cleared >= g.levels) ++scenesDue;
        }
        // Each grant is marked once, with its animation; later clears add nothing.
        ASSERT_EQ(StairModelItemList::Instance()->playAnimList.size(), skinsDue) << cleared;
        ASSERT_EQ(dromSceneModelItemList::Instance()->playAnimList.size(), scenesDue) << cleared;
    }
    EXPECT_FALSE(skins->IsGetStepModelAllListById(6));  // beyond the grants (and the skins)

    // The grants are kept over a new launch.
    h.Relaunch();
    h.Frames(1);
    // The managers are fetched again here, as the pointers above were taken before the relaunch.
    for (const Grant& g : skinGrants)
        EXPECT_TRUE(StepModelManager::Instance()->IsGetStepModelAllListById(g.id));
    for (const Grant& g : sceneGrants)
        EXPECT_TRUE(tarvScenceManager::Instance()->IsGetSceneByID(g.id));
}

TEST(ChallengeLevels, AnAlreadyOwnedSkinOrSceneIsNeitherMarkedNorGrantedAgain) {
    Overlay overlay;
    overlay.Challenge(StageProgressDocument(kLevels));
    GameHarness h(WithOverlay(overlay));
    h.Frames(1);
    // Bought before the level count reaches them.
    StepModelManager::Instance()->GetAStepModelAllListById(2);
    tarvScenceManager::Instance()->GetSceneByID(1);
    // Taken after the purchase, so it already includes scene 1. Any later rewrite that changes the
    // stored text will show in the comparison at the end.
    const std::string sceneText = PlayerPrefs::GetString(PlayerInfoKey::AllSceneModelInfoKey, "?");
    const std::size_t ownedThemes = tarvScenceManager::Instance()->p_allScenceList.size();

    // Twelve clears pass the thresholds of skin 1 (5), skin 2 (10) and scene 1 (10), but not the
    // next ones at 20 and 30.
    for (int cleared = 1; cleared <= 12; ++cleared) ClearLevel();

    const auto& stairAnims = StairModelItemList::Instance()->playAnimList;
    ASSERT_EQ(stairAnims.size(), 1u);  // skin 1 at 5 clears; skin 2 was owned
    EXPECT_EQ(stairAnims.front()->id, 1);
    // Scene 1 is the only scene due within 12 clears and was already owned, so nothing may be
    // queued. The unchanged list size then rules out a second entry for it.
    EXPECT_TRUE(dromSceneModelItemList::Instance()->playAnimList.empty());
    EXPECT_EQ(tarvScenceManager::Instance()->p_allScenceList.size(), ownedThemes);
    EXPECT_EQ(PlayerPrefs::GetString(PlayerInfoKey::AllSceneModelInfoKey, "?"), sceneText);
}

// ---- broken documents in the real scene -----------------------------------------------------

namespace {
// Each case breaks one document and leaves the other as shipped, so the fault can only come from
// the text given here.
struct BrokenCase {
    const char* name;
    std::string endless;    // empty: the shipped document
    std::string challenge;  // empty: the shipped document
    const char* document;   // the document the log line must name
    const char* row;        // and the row, when the fault is in one
};
}  // namespace

class BrokenDocumentInScene : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDocumentInScene, LogsTheDocumentAndPlaysAtAFiniteSpeed) {
    const BrokenCase& c = GetParam();
    Overlay overlay;
    if (!c.endless.empty()) overlay.Endless(c.endless);
    if (!c.challenge.empty()) overlay.Challenge(c.challenge);
    // Installed before the harness, since the documents are reported while the game starts.
    StageLogCapture log;
    GameHarness h(WithOverlay(overlay));
    h.Frames(1);

    const std::vector<std::string> problems = log.Problems();
    // One and the same line must name both the document and the row; two separate lines with half
    // of it each do not count. Other problems in the log are allowed.
    const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& l) {
        return l.find(c.document) != std::string::npos &&
               (!c.row || l.find(c.row) != std::string::npos);
    });
    EXPECT_TRUE(named) << "no log line names " << c.document << (c.row ? c.row : "");

    // Challenge mode (the launch mode) set up on the document.
    EXPECT_TRUE(std::isfinite(StageGm()->Speed()) && StageGm()->Speed() > 0) << StageGm()->Speed();

    // An endless run of 2000 landings.
    StartEndlessRun();
    // Goes far beyond the last step count in the broken endless texts, covering the ramp and the
    // time after it. In the challenge cases this runs on the shipped endless stages.
    for (int s = 1; s <= 2000; ++s) {
        Land();
        const float v = StageGm()->Speed();
        // Both conditions are needed: infinity is greater than 0, and a negative speed is finite.
        ASSERT_TRUE(std::isfinite(v) && v > 0) << "landing " << s << ": speed " << v;
    }
    // The run goes on: frames of play with the ramp in force.
    StageGm()->SetGameState(GameState::Play);
    h.Frames(30);
    EXPECT_TRUE(std::isfinite(StageGm()->Speed()) && StageGm()->Speed() > 0);
}

// Taken as written, these rows would ruin the ramp, which divides the speed difference by the step
// difference. Two rows at 0 give 0.5 / 0. The fall from 40 to 20 gives 0.5 / -20 = -0.025 per
// landing, which uses up a speed of 1.5 in 60 landings. A target of -3 after 40 landings gives
// -0.1, reaching 0 after ten.
INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenDocumentInScene,
    ::testing::Values(
        BrokenCase{"EndlessMalformed", "{\"infoList\": [ {\"stepNum\": 0, ", "",
                   "Configure/StageConfigure", nullptr},
        BrokenCase{"EndlessRowOneAtZero",
                   "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0},{\"stepNum\":0,\"speed\":1.5}]}",
                   "", "Configure/StageConfigure", "row 1"},
        BrokenCase{"EndlessFalling",
                   "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0},{\"stepNum\":40,\"speed\":1.5},"
                   "{\"stepNum\":20,\"speed\":2.0}]}",
                   "", "Configure/StageConfigure", "row 2"},
        BrokenCase{"EndlessNegativeSpeed",
                   "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0},{\"stepNum\":40,\"speed\":-3}]}",
                   "", "Configure/StageConfigure", "row 1"},
        BrokenCase{"ChallengeEmptyList", "", "{\"infoList\": []}",
                   "Configure/ChallengeModel/ChallengeConfigure", nullptr},
        BrokenCase{"ChallengeZeroSpeed", "", "{\"infoList\": [{\"stepNum\":0,\"speed\":0}]}",
                   "Configure/ChallengeModel/ChallengeConfigure", "row 0"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });
