/*
 * Builds the surroundings the game runs in, loads its scene, ticks it and takes it all apart
 * again. Start installs the parts in a fixed order and notes in `done` the last step that
 * succeeded; TakeDown reads `done` and undoes just what was reached, so a start that fails halfway
 * is cleaned up by the same code as a finished session. The log sink, preferences, web backend and
 * clock are set program-wide, so two sessions must not overlap. Between the two, Tick runs one
 * frame at a time, Relaunch swaps the scene while the services stay, and Report turns the figures
 * gathered so far into text.
 */
#include "apps/common/GameSession.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "apps/common/ProfileFile.h"
#include "engine/app/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/net/WebRequest.h"
#include "engine/resources/Resources.h"
#include "engine/social/Social.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/device/AndroidToast.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameScene.h"
#include "platform/gameservices/GameServices.h"
#include "platform/sdk/PromoIconHost.h"

#ifdef __EMSCRIPTEN__
#include "backends/web/FetchWebBackend.h"
#include "backends/web/WebStorage.h"
#else
#include "backends/curl/CurlWebBackend.h"
#include "backends/sqlite/SqliteStore.h"
#endif

namespace apps {

namespace {

// The profile store at `path` (none: the default file), or nothing with the reason. A damaged
// file is kept aside under `keptAs` and a fresh profile opened in its place.
std::shared_ptr<engine::KeyValueStore> OpenProfileStore(const std::optional<std::string>& path,
                                                        std::string& error, std::string& keptAs) {
#ifdef __EMSCRIPTEN__
    // Any file path is refused with an error rather than quietly replaced by memory.
    if (path && *path != ":memory:") {
        error = "--store takes only ':memory:' in the browser build";
        return nullptr;
    }
    // Browser storage is used only when no path was given; ":memory:", or a browser without
    // storage, ends in the memory store below.
    if (!path && engine::WebStorage::Available()) return std::make_shared<engine::WebStorage>();
    return std::make_shared<engine::MemoryStore>();
#else
    ProfileOpen opened = OpenProfileFile(path.value_or(DefaultStorePath()));
    error = opened.error;
    keptAs = opened.keptAs;
    return opened.store;
#endif
}

// The game-services client's own store, beside the profile's file
// (".../profile.gameservices.sqlite" for ".../profile.sqlite"), in memory when the profile
// is (":memory:", a given store) and in the browser build. A file that cannot be opened is
// said in one line and the client keeps its progress in memory for the run: the game plays on.
std::shared_ptr<engine::KeyValueStore> OpenServicesStore(const GameSession::Options& o) {
    std::shared_ptr<engine::KeyValueStore> store;
#ifndef __EMSCRIPTEN__
    // A store handed in by the caller has no file to put a second one beside, so the services stay
    // in memory too.
    if (!o.store) {
        const std::string path =
            platform::gameservices::StorePathBeside(o.storePath.value_or(DefaultStorePath()));
        std::string why;
        store = engine::SqliteStore::Open(path, &why);
        if (!store)
            engine::Log::Warning("game services: cannot open '" + path + "' (" + why +
                                 "); achievements are kept for this run only");
    }
#endif
    if (!store) store = std::make_shared<engine::MemoryStore>();
    return store;
}

}  // namespace

// A variable that is set but empty counts as unset. With HOME=/home/me and no XDG_DATA_HOME the
// result is /home/me/.local/share/ballhop/profile.sqlite; with neither, the file lands in the
// working directory.
std::string DefaultStorePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/ballhop/profile.sqlite";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/ballhop/profile.sqlite";
    return "ballhop-profile.sqlite";
}

// Swaps the profile's last extension: "/data/profile.sqlite" gives
// "/data/profile.analytics.jsonl". An empty result means there is no file to log to, as for a
// profile in memory.
std::string AnalyticsLogBeside(const std::optional<std::string>& storePath) {
#ifdef __EMSCRIPTEN__
    (void)storePath;
    return {};  // the page has no files
#else
    const std::string profile = storePath.value_or(DefaultStorePath());
    if (profile.empty() || profile == ":memory:") return {};
    const std::filesystem::path path(profile);
    return (path.parent_path() / (path.stem().string() + ".analytics.jsonl")).string();
#endif
}

// A folder fixed by the embedded build wins, then the environment variable, then the build's own
// folder. Start does not ask this function, so a caller that wants the variable obeyed passes the
// result in options.assets.
std::string AssetsFolder() {
#ifdef BALLHOP_EMBEDDED_ASSETS
    return BALLHOP_EMBEDDED_ASSETS;
#else
    if (const char* env = std::getenv("BALLHOP_ASSETS")) return env;
    return BALLHOP_ASSETS_DIR;
#endif
}

// A failed start does not throw: `started` stays false, and what was set up is undone at once
// instead of waiting for the destructor.
GameSession::GameSession(Options o) : options(std::move(o)) {
    started = Start();
    if (!started) TakeDown();
}

GameSession::~GameSession() {
    TakeDown();
}

// `done` moves on only after a step is complete, so a return of false leaves it at the last step
// that needs undoing. Two things can stop the start: no profile store, or beforeServices refusing.
bool GameSession::Start() {
    if (options.log == LogLines::Quiet) engine::Log::SetQuiet(true);
    // The sink in place before is kept so that TakeDown can put it back.
    if (options.log == LogLines::None)
        oldSink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    done = Step::Log;

    // TakeDown leaves the roots alone, so those of an earlier session are dropped here.
    engine::Resources::ClearRoots();
    if (!options.overlay.empty()) engine::Resources::AddRoot(options.overlay);
    engine::Resources::AddRoot(options.assets.value_or(BALLHOP_ASSETS_DIR) + "/Resources");
    done = Step::Roots;

    std::shared_ptr<engine::KeyValueStore> store = options.store;
    std::string keptAs;
    if (!store) store = OpenProfileStore(options.storePath, startError, keptAs);
    if (!store) return false;
    engine::PlayerPrefs::SetBackend(std::move(store));
    done = Step::Store;

    // The profile asks a time service for the sign-in calendar's clock.
#ifdef __EMSCRIPTEN__
    if (options.network)
        engine::WebRequest::SetBackend(std::make_shared<engine::web::FetchWebBackend>());
#else
    if (options.network) engine::WebRequest::SetBackend(std::make_shared<engine::CurlWebBackend>());
#endif
    // The cross-promotion icons' host is answered inside the program, online or not.
    platform::sdk::PromoIconHost::Install();
    // Without startUtcMs the time service is installed but the device clock is left running, and
    // TakeDown and Tick make the same distinction.
    if (options.clock) {
        LocalTimeService::Install(options.clock->networkSkewMs);
        if (options.clock->startUtcMs)
            engine::WallClock::Pin(*options.clock->startUtcMs, options.clock->zoneOffsetMs);
    }
    done = Step::Network;

    // The program's hook can already use the store and the network, but runs before the Android,
    // SDK and game services are registered.
    if (options.beforeServices && !options.beforeServices()) return false;
    done = Step::Program;

    if (options.android) platform::android::Register(*options.android);
    done = Step::Android;

    if (options.sdk) platform::sdk::Register(*options.sdk);
    done = Step::Sdk;

    if (options.gameServices != GameServices::None)
        platform::gameservices::Register(
            OpenServicesStore(options),
            {.screens = options.gameServices == GameServices::WithScreens});
    done = Step::Services;

    // No step marks this change; a filled oldDataFolder is itself the sign that TakeDown has a
    // path to restore.
    if (options.dataFolder) {
        oldDataFolder = engine::Application::persistentDataPath;
        engine::Application::persistentDataPath = *options.dataFolder;
    }
    // Seed and time are set before the scene loads, so that whatever the scene draws while loading
    // comes from the given seed.
    engine::Random::InitState(options.seed);
    engine::Time::Reset();
    if (options.clearLeftovers) {
        engine::Input::Reset();
        AndroidToast::ClearShown();
    }
    GameScene::Register();
    Load();
    done = Step::Scene;
    if (!keptAs.empty())
        AndroidToast::Toast(kProfileKeptAsideNotice, AndroidToast::eToastType::eLong);
    if (options.autoplay) autoplayBot.emplace(*options.autoplay);
    return true;
}

// Taking the loaded scene's state as lastState keeps the first Tick from comparing with a state of
// the scene before.
void GameSession::Load() {
    engine::SceneManager::LoadScene(GameScene::kName);
    const GameManager* gm = GameManager::Instance();
    lastState = gm ? gm->gameState : GameState::GDPR;
}

// Runs in the reverse order of Start. Ending at Step::Nothing makes a second call harmless, which
// happens when a failed constructor is followed by the destructor.
void GameSession::TakeDown() {
    // The scene goes first, while the store and services it may use are still installed, and the
    // bot goes before the scene whose objects it points to.
    if (done == Step::Scene) {
        autoplayBot.reset();
        engine::SceneManager::Unload();
    }
    if (oldDataFolder) engine::Application::persistentDataPath = *oldDataFolder;
    oldDataFolder.reset();
    // With clearLeftovers the client is removed even if this session registered none.
    if (done >= Step::Services &&
        (options.gameServices != GameServices::None || options.clearLeftovers)) {
        engine::Social::SetClient(nullptr);
        engine::Social::DiscardPending();
    }
    if (done >= Step::Sdk && options.sdk) platform::sdk::Unregister();
    if (done >= Step::Android && options.android) platform::android::Unregister();
    // The program's own start-up is the program's to take down, once the session is gone.
    if (done >= Step::Network && options.clock) {
        LocalTimeService::Uninstall();
        if (options.clock->startUtcMs) engine::WallClock::Unpin();
    }
    if (done >= Step::Network) platform::sdk::PromoIconHost::Uninstall();
    if (done >= Step::Network && options.network) engine::WebRequest::SetBackend(nullptr);
    if (done >= Step::Store) engine::PlayerPrefs::SetBackend(nullptr);
    if (done >= Step::Log) {
        if (options.log == LogLines::Quiet) engine::Log::SetQuiet(false);
        if (options.log == LogLines::None) engine::Log::SetSink(std::move(oldSink));
    }
    done = Step::Nothing;
}

// The order matters: the clock is moved and the bot's events are in the input before the loop
// runs, so the game sees both in this same tick.
void GameSession::Tick(engine::InputFrame& input) {
    if (options.sdk) platform::sdk::BeginFrame();
    // Worked out from the start time on every tick, so rounding never adds up: clockTicks of 1, 2,
    // 3 and 60 give 16, 33, 50 and 1000 ms.
    if (options.clock && options.clock->startUtcMs) {
        // The device clock runs on with the game: 1/60 s a tick.
        engine::WallClock::Pin(*options.clock->startUtcMs + clockTicks * 1000 / 60,
                               options.clock->zoneOffsetMs);
        ++clockTicks;
    }
    if (autoplayBot) autoplayBot->Fill(input);
    engine::Loop::Tick(input);
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Only the change into Stop counts, so a game-over screen that stays up for many frames is one
    // death, and dying again after a revive is another.
    if (gm->gameState == GameState::Stop && lastState != GameState::Stop) ++runFigures.deaths;
    lastState = gm->gameState;
}

// The random generator is not seeded again, and clockTicks and the death count run on, so this is
// a restart within the session and not a repeat of it. The new bot begins with its own counts at
// zero.
void GameSession::Relaunch() {
    autoplayBot.reset();  // it holds the old scene's buttons
    engine::SceneManager::Unload();
    engine::Time::Reset();
    Load();
    if (options.autoplay) autoplayBot.emplace(*options.autoplay);
}

// Works on a copy, so the SDK's totals are read afresh for each report and the running figures
// stay as they are.
std::string GameSession::Report(long long frames) const {
    GameReport::RunFigures figures = runFigures;
    if (options.sdk && platform::sdk::IsRegistered()) {
        const platform::sdk::Figures sdk = platform::sdk::GetFigures();
        figures.sdk = {.rewardedShown = sdk.rewardedShown,
                       .interstitialsShown = sdk.interstitialsShown,
                       .bannerShown = sdk.bannerShown,
                       .analyticsEvents = sdk.analyticsEvents};
    }
    return GameReport::Make(frames, figures);
}

}  // namespace apps
