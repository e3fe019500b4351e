// ctest-label: thread
// The big scripted flow, played by the simulator from a script of clicks, touches and keys,
// the way a player goes through the game on a first launch: the start screen, endless mode,
// start, the tutorial and its button, play, a death steered off the track; again, a challenge
// run with its tutorial and a death; the Back key on the start screen (quit dialog), the
// settings, the credits, the delete-all-data dialog, the collection and the cross-promotion
// list; sound and vibration switched off and on again; and finally delete all data, after
// which the scene is built anew and every stored value is at its default.
//
// The script is replayed up to each checkpoint (`--frames`), each run on a profile file of its
// own, and the checkpoint reads the run's report and its stored profile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/sqlite/SqliteStore.h"
#include "game/profile/PlayerInfoKey.h"
#include "tests/apps/SimProcessSupport.h"

namespace {

namespace Key = PlayerInfoKey;
using nlohmann::json;

// Frames are ticks of 1/60 s from the launch; clicks tap the control's centre through the
// event system, as a finger would.
constexpr const char* kScript = R"(
# first launch: the start screen, endless mode, start, the tutorial, its button, play, a death;
# Back in the tutorial, during play and on the game-over screen changes nothing
60 click UI/Canvas/StartPanel/SelectMode/NormalTab
90 click UI/Canvas/StartPanel/StartButton
120 key Escape
200 click UI/Canvas/GuidPanel/GuidButton
220 key Escape
240 down 360 900
241 move 420 900
242 move 520 900
243 move 640 900
270 up
380 key Escape
# game over: again, then a challenge run with its own tutorial, and a death
420 click UI/Canvas/AgainPanel/Bg/AgainButton
480 click UI/Canvas/StartPanel/SelectMode/LevelsTab
510 click UI/Canvas/StartPanel/StartButton
600 click UI/Canvas/GuidPanel/GuidButton
640 down 360 900
641 move 420 900
642 move 520 900
643 move 640 900
670 up
# Back on the start screen opens the quit dialog; "play on" closes it
850 key Escape
880 click UI/Canvas/ExitePanel/Bg/CancelButton
# settings: once open, Back goes back to the start screen
900 click UI/Canvas/StartPanel/Buttons/SettingButton
960 key Escape
1000 click UI/Canvas/StartPanel/Buttons/SettingButton
# credits and the delete-all-data dialog close by Back; the settings keep the focus
1060 click UI/Canvas/SettingPanel/Bg2/CreditsButton
1120 key Escape
1160 click UI/Canvas/SettingPanel/Bg2/EmptyAllDataButton
1200 key Escape
# sound and vibration switched off and back on
1240 click UI/Canvas/SettingPanel/Bg2/Sound/Off
1250 click UI/Canvas/SettingPanel/Bg2/Vibrate/Off
1280 click UI/Canvas/SettingPanel/Bg2/Sound/On
1290 click UI/Canvas/SettingPanel/Bg2/Vibrate/On
1320 key Escape
# the collection and the cross-promotion list close by Back
1380 click UI/Canvas/StartPanel/Buttons/CollectButton
1440 key Escape
1500 click UI/Canvas/StartPanel/Side/GameCenterButton
1560 key Escape
# delete all data, with vibration off first so that the wipe has something to undo
1620 click UI/Canvas/StartPanel/Buttons/SettingButton
1680 click UI/Canvas/SettingPanel/Bg2/Vibrate/Off
1700 click UI/Canvas/SettingPanel/Bg2/EmptyAllDataButton
1740 click UI/Canvas/EmptyAllDataPanel/Bg/DeleteButton
)";

bool Showing(const json& r, const char* panel) {
    for (const json& p : r["panelsShowing"])
        if (p == panel) return true;
    return false;
}

struct Checkpoint {
    int frame;
    const char* what;
    // The report and the profile file of the run that stopped there.
    std::function<void(const json& r, engine::KeyValueStore& store)> check;
};

// The Back key is pressed on the screens of its table that a first launch without the SDK
// reaches: the tutorial, the play screen and the game-over screen (where it does nothing), the
// start screen, the settings, the credits, the delete-all-data dialog, the collection and the
// cross-promotion list.
const Checkpoint kCheckpoints[] = {
    {30, "first launch: the start screen, no consent asked without an SDK",
     [](const json& r, engine::KeyValueStore& s) {
         EXPECT_EQ(r["gameState"], "Start");
         EXPECT_EQ(r["focus"], "StartPanel");
         EXPECT_TRUE(Showing(r, "StartPanel"));
         EXPECT_FALSE(Showing(r, "GDPRPanel"));
         EXPECT_EQ(r["lanchGameNum"], 1);
         EXPECT_FALSE(s.HasKey(Key::PlayerAgeKey)) << "no SDK answer: no age stored";
     }},
    {150, "the first endless run opens the tutorial",
     [](const json& r, engine::KeyValueStore& s) {
         EXPECT_EQ(r["mode"], "normall");
         EXPECT_EQ(r["gameState"], "Guid");
         EXPECT_EQ(r["focus"], "GuidPanel");
         EXPECT_TRUE(Showing(r, "GuidPanel"));
         EXPECT_FALSE(Showing(r, "StartPanel"));
         EXPECT_FALSE(Showing(r, "ExitePanel")) << "Back in the tutorial does nothing";
         EXPECT_EQ(s.GetInt(Key::StartGameNumKey), 1);
     }},
    {230, "the tutorial's button plays the run",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["gameState"], "Play");
         EXPECT_EQ(r["focus"], "PlayPanel");
         EXPECT_TRUE(Showing(r, "PlayPanel"));
         EXPECT_FALSE(Showing(r, "GuidPanel"));
         EXPECT_FALSE(Showing(r, "ExitePanel")) << "Back during a run does nothing";
         EXPECT_EQ(r["deaths"], 0);
     }},
    {400, "steered off the track: a death and the game-over screen",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["gameState"], "Stop");
         EXPECT_EQ(r["deaths"], 1);
         EXPECT_EQ(r["focus"], "AgainPanel");
         EXPECT_TRUE(Showing(r, "AgainPanel"));
         EXPECT_FALSE(Showing(r, "PlayPanel"));
         EXPECT_FALSE(Showing(r, "ExitePanel")) << "Back on the game-over screen does nothing";
     }},
    {560, "again, challenge mode: its first run opens the tutorial too",
     [](const json& r, engine::KeyValueStore& s) {
         EXPECT_EQ(r["mode"], "challenge");
         EXPECT_EQ(r["gameState"], "Guid");
         EXPECT_TRUE(Showing(r, "GuidPanel"));
         EXPECT_EQ(s.GetInt(Key::ChallengeStartGameNumKey), 1);
     }},
    {620, "the challenge run plays",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["gameState"], "Play");
         EXPECT_TRUE(Showing(r, "PlayPanel"));
     }},
    {800, "the level lost: back on the start screen",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["deaths"], 2);
         EXPECT_EQ(r["gameState"], "Start");
         EXPECT_EQ(r["focus"], "StartPanel");
         EXPECT_TRUE(Showing(r, "StartPanel"));
     }},
    {870, "Back on the start screen: the quit dialog",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_TRUE(Showing(r, "ExitePanel"));
         EXPECT_EQ(r["focus"], "StartPanel");
     }},
    {930, "the quit dialog closed, the settings open",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_FALSE(Showing(r, "ExitePanel"));
         EXPECT_EQ(r["focus"], "SettingPanel");
     }},
    {990, "Back on the settings: the start screen",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["focus"], "StartPanel");
         EXPECT_TRUE(Showing(r, "StartPanel"));
         EXPECT_FALSE(Showing(r, "SettingPanel"));
         EXPECT_FALSE(Showing(r, "ExitePanel")) << "the settings' Back is not the start's";
     }},
    {1100, "the credits",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["focus"], "CreditsPanel");
         EXPECT_TRUE(Showing(r, "CreditsPanel"));
     }},
    {1150, "Back closes the credits, the settings have the focus again",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["focus"], "SettingPanel");
         EXPECT_FALSE(Showing(r, "CreditsPanel"));
         EXPECT_TRUE(Showing(r, "SettingPanel"));
     }},
    {1190, "the delete-all-data dialog",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["focus"], "EmptyAllDataPanel");
         EXPECT_TRUE(Showing(r, "EmptyAllDataPanel"));
     }},
    {1230, "Back closes it and deletes nothing",
     [](const json& r, engine::KeyValueStore& s) {
         EXPECT_EQ(r["focus"], "SettingPanel");
         EXPECT_FALSE(Showing(r, "EmptyAllDataPanel"));
         EXPECT_EQ(s.GetInt(Key::StartGameNumKey), 1);
     }},
    {1260, "sound and vibration switched off",
     [](const json&, engine::KeyValueStore& s) {
         EXPECT_EQ(s.GetInt(Key::SoundKey), 0);
         EXPECT_EQ(s.GetInt(Key::VibrateKey), 0);
     }},
    {1300, "and back on",
     [](const json&, engine::KeyValueStore& s) {
         EXPECT_EQ(s.GetInt(Key::SoundKey), 1);
         EXPECT_EQ(s.GetInt(Key::VibrateKey), 1);
     }},
    {1436, "the collection, slid in",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["focus"], "CollectPanel");
         EXPECT_TRUE(Showing(r, "CollectPanel"));
     }},
    {1478, "Back on the collection: the start screen",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["focus"], "StartPanel");
         EXPECT_FALSE(Showing(r, "CollectPanel"));
     }},
    {1530, "the cross-promotion list: the game's UI is off beneath it",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["focus"], "NuvikPanel");
         EXPECT_FALSE(Showing(r, "StartPanel"));
     }},
    {1600, "Back closes the list",
     [](const json& r, engine::KeyValueStore&) {
         EXPECT_EQ(r["focus"], "StartPanel");
         EXPECT_TRUE(Showing(r, "StartPanel"));
     }},
    {1730, "before the wipe: a profile with runs and vibration off",
     [](const json& r, engine::KeyValueStore& s) {
         EXPECT_EQ(r["focus"], "EmptyAllDataPanel");
         EXPECT_EQ(s.GetInt(Key::VibrateKey), 0);
         EXPECT_EQ(s.GetInt(Key::StartGameNumKey), 1);
         EXPECT_EQ(s.GetInt(Key::ChallengeStartGameNumKey), 1);
     }},
    {1900, "delete all data: a new scene on a profile at its defaults",
     [](const json& r, engine::KeyValueStore& s) {
         EXPECT_EQ(r["gameState"], "Start");
         EXPECT_EQ(r["focus"], "StartPanel");
         EXPECT_TRUE(Showing(r, "StartPanel"));
         EXPECT_EQ(r["mode"], "challenge") << "the launch's mode again";
         EXPECT_EQ(r["startGameNum"], 0);
         EXPECT_EQ(r["challengeStartGameNum"], 0);
         EXPECT_EQ(r["bestScore"], 0);
         EXPECT_EQ(r["coin"], 0);
         EXPECT_EQ(r["playerAge"], 0);
         EXPECT_EQ(r["nowChallengLevelNum"], 0);
         // Every stored value reads as its default (absent, or written back as the default).
         for (const auto& [key, fallback] :
              std::initializer_list<std::pair<const char*, int>>{{Key::StartGameNumKey, 0},
                                                                 {Key::ChallengeStartGameNumKey, 0},
                                                                 {Key::BestScoreKey, 0},
                                                                 {Key::BestComboNumKey, 0},
                                                                 {Key::CoinKey, 0},
                                                                 {Key::SoundKey, 1},
                                                                 {Key::VibrateKey, 1},
                                                                 {Key::PlayerAgeKey, 0},
                                                                 {Key::GameOverNumKey, 0},
                                                                 {Key::PersonalizedAdAgreeKey, 1},
                                                                 {Key::ChallengBestLevelKey, 0},
                                                                 {Key::ChallengBestLevelNumKey, 0}})
             EXPECT_EQ(s.GetInt(key).value_or(fallback), fallback) << key;
         EXPECT_EQ(s.GetInt(Key::LanchGameNumKey).value_or(1), 1) << "counted afresh";
     }},
};

}  // namespace

TEST(ScriptedFlow, AFirstLaunchThroughBothModesTheBackKeySettingsAndDeleteAllData) {
    simtest::Sims sims;
    const std::string script = sims.Write("flow.txt", kScript);
    std::string templ = (std::filesystem::path(::testing::TempDir()) / "flow-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const std::filesystem::path stores = templ;

    // A few replays at a time: each is a whole game process.
    constexpr std::size_t kAtOnce = 6;
    const std::size_t n = std::size(kCheckpoints);
    for (std::size_t first = 0; first < n; first += kAtOnce) {
        const std::size_t last = std::min(n, first + kAtOnce);
        for (std::size_t i = first; i < last; ++i) {
            const Checkpoint& c = kCheckpoints[i];
            sims.Start(
                std::to_string(c.frame),
                {"--no-sdk", "--store", (stores / (std::to_string(c.frame) + ".db")).string(),
                 "--script", script, "--frames", std::to_string(c.frame), "--report"});
        }
        for (std::size_t i = first; i < last; ++i) {
            const Checkpoint& c = kCheckpoints[i];
            SCOPED_TRACE(std::string("frame ") + std::to_string(c.frame) + ": " + c.what);
            const simtest::Result run = sims.Wait(std::to_string(c.frame));
            ASSERT_EQ(run.exitCode, 0) << run.err;
            // Every click found its control on screen, uncovered.
            EXPECT_EQ(run.err.find("ballhop-sim:"), std::string::npos) << run.err;
            const json report = run.Report();
            ASSERT_FALSE(report.is_discarded()) << run.out;
            std::string error;
            auto store = engine::SqliteStore::Open(
                (stores / (std::to_string(c.frame) + ".db")).string(), &error);
            ASSERT_NE(store, nullptr) << error;
            c.check(report, *store);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(stores, ec);
}
