// The programs' game session: what it sets up is there while it runs and gone once it ends,
// a start that stops half way takes down what it had set up (nothing of the later steps is
// done), and its tick counts each run that ends, as the report says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/social/Social.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "platform/android/AndroidStandIns.h"
#include "platform/gameservices/LocalGameServices.h"

namespace fs = std::filesystem;

namespace {

// Catches the log's lines for the test, and puts standard error back at the end.
struct LogCatcher {
    LogCatcher() {
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCatcher() { engine::Log::SetSink({}); }
    std::vector<std::string> lines;
};

bool LocalServicesInstalled() {
    return dynamic_cast<platform::gameservices::LocalGameServices*>(
               engine::Social::Client().get()) != nullptr;
}

apps::GameSession::Options Headless(std::shared_ptr<engine::KeyValueStore> store) {
    return {
        .store = std::move(store),
        .log = apps::LogLines::None,
        .android = platform::android::Options{.openWebAddress = {}, .drawToasts = false},
        .gameServices = apps::GameServices::Headless,
        .dataFolder = "session-test-data",
        .autoplay = AutoplayBot::Options{},
    };
}

TEST(GameSession, WhatItSetsUpLastsAsLongAsTheSession) {
    LogCatcher log;
    const std::string dataFolder = engine::Application::persistentDataPath;
    auto store = std::make_shared<engine::MemoryStore>();
    {
        apps::GameSession session(Headless(store));
        ASSERT_TRUE(session.ok()) << session.error();
        EXPECT_EQ(engine::PlayerPrefs::Backend(), store.get());
        engine::PlayerPrefs::SetInt("session-test", 1);
        EXPECT_TRUE(platform::android::IsRegistered());
        EXPECT_TRUE(LocalServicesInstalled());
        EXPECT_EQ(engine::Application::persistentDataPath, "session-test-data");
        ASSERT_NE(engine::SceneManager::Active(), nullptr);
        ASSERT_NE(session.bot(), nullptr);
        engine::Log::Info("while the session runs");
        engine::InputFrame input;
        for (int i = 0; i < 300; ++i) {
            input.Clear();
            session.Tick(input);
        }
        EXPECT_GT(session.bot()->RunsStarted(), 0) << "the bot plays through the session's tick";
    }
    EXPECT_EQ(engine::SceneManager::Active(), nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("session-test")) << "the profile is put away";
    EXPECT_TRUE(store->HasKey("session-test"));
    EXPECT_FALSE(platform::android::IsRegistered());
    EXPECT_FALSE(LocalServicesInstalled());
    EXPECT_EQ(engine::Social::PendingCount(), 0u);
    EXPECT_EQ(engine::Application::persistentDataPath, dataFolder);
    engine::Log::Info("after the session");
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "after the session");
    for (const std::string& line : log.lines)
        EXPECT_NE(line, "while the session runs") << "the session's log lines are discarded";
}

TEST(GameSession, AStartThatStopsTakesDownWhatItSetUp) {
    const fs::path dir = fs::path(::testing::TempDir()) / "session-start-stops";
    fs::create_directories(dir);
    const fs::path notAFolder = dir / "a-file";
    std::ofstream(notAFolder) << "not a folder";

    struct Case {
        const char* what;
        std::optional<std::string> storePath;
        bool programSaysYes;
        const char* error;  // the start of the reason; empty: the program said why
        bool programAsked;
    };
    const Case cases[] = {
        {"a store that cannot be opened", (notAFolder / "profile.sqlite").string(), true,
         "cannot open the profile store", false},
        {"the program's own start-up fails", ":memory:", false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCatcher log;
        engine::PlayerPrefs::SetBackend(std::make_shared<engine::MemoryStore>());
        engine::PlayerPrefs::SetInt("before", 1);
        bool asked = false;
        {
            apps::GameSession::Options o = Headless(nullptr);
            o.storePath = c.storePath;
            o.beforeServices = [&] {
                asked = true;
                EXPECT_FALSE(engine::PlayerPrefs::HasKey("before")) << "the store comes first";
                engine::PlayerPrefs::SetInt("during", 1);
                return c.programSaysYes;
            };
            apps::GameSession session(std::move(o));
            EXPECT_FALSE(session.ok());
            EXPECT_EQ(session.error().rfind(c.error, 0), 0u) << session.error();
            EXPECT_EQ(asked, c.programAsked);
            EXPECT_FALSE(platform::android::IsRegistered());
            EXPECT_FALSE(LocalServicesInstalled());
            EXPECT_EQ(engine::SceneManager::Active(), nullptr);
            EXPECT_EQ(session.bot(), nullptr);
        }
        // A store that was opened is put away again; one that was not leaves the old one.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("before"), !c.programAsked);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("during"));
        engine::PlayerPrefs::SetBackend(nullptr);
        engine::Log::Info("after the session");
        ASSERT_FALSE(log.lines.empty()) << "the log is back with the test's sink";
        EXPECT_EQ(log.lines.back(), "after the session");
    }
    fs::remove_all(dir);
}

// A bot that steers off the track at every landing ends run after run: each end is counted
// once, however many frames the game-over screen stays up, and the report says as much.
TEST(GameSession, TheTickCountsEachRunThatEnds) {
    apps::GameSession::Options o = Headless(std::make_shared<engine::MemoryStore>());
    o.autoplay = AutoplayBot::Options{.missEvery = 1};
    apps::GameSession session(std::move(o));
    ASSERT_TRUE(session.ok()) << session.error();
    engine::InputFrame input;
    int ends = 0;
    GameState last = GameManager::Instance()->gameState;
    const int frames = 60 * 90;
    for (int i = 0; i < frames; ++i) {
        input.Clear();
        session.Tick(input);
        const GameState now = GameManager::Instance()->gameState;
        ends += now == GameState::Stop && last != GameState::Stop ? 1 : 0;
        last = now;
    }
    EXPECT_GE(ends, 2) << "the bot's misses end runs";
    EXPECT_EQ(session.figures().deaths, ends);
    EXPECT_NE(session.Report(frames).find("\"deaths\":" + std::to_string(ends)), std::string::npos)
        << session.Report(frames);
}

}  // namespace
