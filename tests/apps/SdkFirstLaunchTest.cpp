// ctest-label: thread
// A European player's first launch on the real SDK stand-in, as the programs start the game
// (apps::GameSession with the stand-in registered, its own listener thread, its analytics log
// in a file): the consent screen, the age on the slider, accept; an endless run, a death, the
// revive offer's video watched to the end and closed, the play screen's resume button, a
// second death, that offer declined, the game-over screen, again. The log's events are the
// ones the game sends along that flow, in order, each by the right AnalyticsUtil method.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/common/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ball/SphereAnim.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/scene/EndScreensBuilder.h"
#include "game/scene/PlayScreensBuilder.h"
#include "platform/sdk/SdkStandIn.h"
#include "tests/ads/AnalyticsEventsSupport.h"

namespace fs = std::filesystem;

namespace {

namespace End = EndScreensBuilder;
namespace Play = PlayScreensBuilder;

constexpr int kLaunchSecond = 60;  // frames
const std::string kLaunchCanvas = "UI/Canvas/";

// The real game with the stand-in, every frame through the session's tick (which lets the
// listener calls of the frame before land first), taps as a finger down and up.
class StandInGame {
public:
    StandInGame(const std::string& analyticsLog)
        : session({
              .store = std::make_shared<engine::MemoryStore>(),
              .assets = std::string(BALLHOP_ASSETS_DIR),
              .seed = 1,
              .log = apps::LogLines::None,
              .android = platform::android::Options{.openWebAddress = {}, .drawToasts = false},
              .sdk =
                  platform::sdk::Options{.europe = true, .seed = 1, .analyticsLog = analyticsLog},
              .gameServices = apps::GameServices::Headless,
              .clearLeftovers = true,
          }) {}

    bool ok() const { return session.ok(); }
    const std::string& error() const { return session.error(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.Clear();
            session.Tick(input);
        }
    }
    void Wait(double seconds) { Frames(static_cast<int>(seconds * kLaunchSecond) + 1); }
    void TapAt(engine::Vector2 p) {
        input.Clear();
        input.Pointer(engine::PointerEvent::Kind::Down, 1, p);
        session.Tick(input);
        input.Clear();
        input.Pointer(engine::PointerEvent::Kind::Up, 1, p);
        session.Tick(input);
        Frames(2);  // the listener calls the tap caused have landed
    }
    void Tap(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(kLaunchCanvas + path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        auto* rt = go->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << path;
        TapAt(rt->ScreenCenter());
    }

private:
    engine::InputFrame input;
    apps::GameSession session;
};

GameManager* LaunchGm() {
    return GameManager::Instance();
}

// The ball far beside the track, judged at once: a miss.
void Die() {
    ASSERT_EQ(LaunchGm()->gameState, GameState::Play);
    PlayerInfo* info = PlayerInfo::Instance();
    info->transform()->SetPosition({500, 0, info->GetPlayerPos().z});
    SphereAnim::Instance()->GetTriggerTag();
    ASSERT_EQ(LaunchGm()->gameState, GameState::Stop);
}

engine::Vector2 LaunchCentre(const engine::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

struct LogLine {
    double t = 0;
    std::string method, name;
};

std::vector<LogLine> ReadLog(const fs::path& path) {
    std::vector<LogLine> lines;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json e = nlohmann::json::parse(text, nullptr, false);
        EXPECT_TRUE(e.is_object() && e.contains("t") && e.contains("method")) << text;
        if (!e.is_object()) continue;
        LogLine line{.t = e.value("t", -1.0), .method = e.value("method", ""), .name = {}};
        if (e.contains("params") && e["params"].is_object())
            line.name = e["params"].value("name_s", "");
        lines.push_back(std::move(line));
    }
    return lines;
}

bool AnalyticsUtilMethod(const std::string& m) {
    return m == "logEvent" || m == "logEventThenFlush" || m == "logEventBeforeAgree" ||
           m == "logEventThenFlushBeforeAgree";
}

TEST(SdkFirstLaunch, AEuropeanPlayersFirstLaunchLogsTheGamesEventsInOrder) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sdk-first-launch";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "events.jsonl";
    int rewardedShown = 0, interstitialsShown = 0;
    {
        StandInGame game(log.string());
        ASSERT_TRUE(game.ok()) << game.error();
        game.Wait(1.0);
        ASSERT_EQ(LaunchGm()->gameState, GameState::GDPR) << "a European first launch asks first";

        // The age slider to 20, accept.
        engine::GameObject* slider = engine::GameObject::Find(kLaunchCanvas + Play::kConsentSlider);
        ASSERT_NE(slider, nullptr);
        slider->GetComponent<engine::Slider>()->SetValue(20.0f);
        game.Tap(Play::kConsentAccept);
        ASSERT_EQ(LaunchGm()->gameState, GameState::Start);

        // The endless tab, start, the tutorial's button. The stand-in takes 2 s of game time
        // to load the video the accept asked for: the run starts well after that.
        game.Wait(2.5);
        game.Tap("StartPanel/SelectMode/NormalTab");
        game.Tap("StartPanel/StartButton");
        ASSERT_EQ(LaunchGm()->gameState, GameState::Guid);
        game.Tap(Play::kGuidButton);
        ASSERT_EQ(LaunchGm()->gameState, GameState::Play);
        game.Frames(30);

        // First death; the offer comes a second later; its button plays the video.
        Die();
        game.Wait(1.0);
        game.Tap(End::kReviveButton);
        platform::sdk::AdCardOverlay* cards = platform::sdk::Cards();
        ASSERT_NE(cards, nullptr);
        ASSERT_TRUE(cards->CardUp()) << "the video is on screen";
        game.Wait(2.0);
        EXPECT_GT(cards->SecondsLeft(), 0.0) << "mid-countdown";
        game.Wait(3.5);
        EXPECT_EQ(cards->SecondsLeft(), 0.0);
        ASSERT_TRUE(cards->CardUp()) << "the card waits for its close button";
        // Watched to the end: the player closes it with its button, through the overlays.
        const engine::Vector2 screen{static_cast<float>(engine::Screen::width),
                                     static_cast<float>(engine::Screen::height)};
        game.TapAt(LaunchCentre(cards->CloseButton(screen)));
        EXPECT_FALSE(cards->CardUp());
        ASSERT_EQ(LaunchGm()->gameState, GameState::Revive) << "the reward revives the ball";

        // The play screen waits for resume; the next video loads meanwhile.
        game.Wait(2.5);
        game.Tap(Play::kResumeButton);
        ASSERT_EQ(LaunchGm()->gameState, GameState::Play);
        game.Frames(30);

        // Second death: the second offer, declined once its button shows.
        Die();
        game.Wait(1.0);
        game.Wait(1.6);
        game.Tap(End::kSecondReviveDecline);
        game.Wait(1.5);  // the game-over screen reports itself a second after it opens
        game.Tap(End::kAgainButton);
        game.Wait(0.5);
        EXPECT_FALSE(cards->CardUp()) << "no interstitial before the fourth run";
        rewardedShown = platform::sdk::GetFigures().rewardedShown;
        interstitialsShown = platform::sdk::GetFigures().interstitialsShown;
    }  // the session ends: the listener thread has made its calls, the log is closed
    EXPECT_EQ(rewardedShown, 1);
    EXPECT_EQ(interstitialsShown, 0);

    const std::vector<LogLine> lines = ReadLog(log);
    ASSERT_FALSE(lines.empty()) << log;
    std::vector<std::string> events;
    int consentAgree = 0;
    double last = 0;
    for (const LogLine& line : lines) {
        SCOPED_TRACE(line.method + " " + line.name);
        EXPECT_GE(line.t, last) << "the log is in game-time order";
        last = line.t;
        consentAgree += line.method == "onConsentAgree" ? 1 : 0;
        if (!AnalyticsUtilMethod(line.method)) continue;
        events.push_back(line.name);
        EXPECT_EQ(line.method, analyticsflow::SentBeforeConsent(line.name)
                                   ? "logEventThenFlushBeforeAgree"
                                   : "logEventThenFlush");
    }
    EXPECT_EQ(analyticsflow::WithoutRunEvents(events), analyticsflow::FirstLaunchEvents());
    EXPECT_EQ(consentAgree, 1) << "the accept tells the SDK once";
    fs::remove_all(dir);
}

}  // namespace
