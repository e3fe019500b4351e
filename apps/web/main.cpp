// ballhop-web: the game in the browser, on a desktop and on a phone. The page (index.html)
// lays out the canvas, passes the address's options as arguments and loads this module; main
// opens a WebGL2 context on the canvas, starts the game session and hands the browser a frame
// function, which runs the scene "Game" in fixed 1/60 s ticks, as many as real time asks for
// from an accumulator clamped to a few ticks, then draws once, as the desktop loop does. While
// the page is hidden or has lost the focus no tick runs, as a phone pauses a game.
//
// Around the game: the renderer is the desktop's GL renderer compiled for WebGL2, sound goes
// through Emscripten's OpenAL (Web Audio; the page resumes it on the first touch or click),
// the profile is the page's localStorage (committed at every set; memory, with a notice on the
// page, where the browser refuses storage), and web requests go through fetch().
//
// The page talks to the module through a few exported functions: the report (what the
// simulator prints), the Back of the browser's history, and the load figures.
//
// Arguments, as the page passes them from the address (?seed=N&autoplay=1&eu=1&now=MS), with
// the meaning of the simulator's flags of the same names:
//   --seed N, --autoplay, --autoplay-miss N (?miss=N), --mode normall|challenge (?mode=),
//   --eu, --no-sdk (?nosdk=1), --now MS (the device's clock pinned at MS since 1970, UTC),
//   --mute (?mute=1).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "apps/common/GameSession.h"
#include "apps/common/ParseNumber.h"
#include "backends/glfw_gl/GlRenderer.h"
#include "backends/openal/OpenALAudioBackend.h"
#include "backends/web/FetchWebBackend.h"
#include "backends/web/WebCanvas.h"
#include "backends/web/WebStorage.h"
#include "engine/app/Paint2D.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/net/WebRequest.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"

// clang-format off

// Tells the page that the game cannot start, with the reason for the player.
EM_JS(void, ballhop_page_fail, (const char* message), {
    var text = UTF8ToString(message);
    if (typeof window !== 'undefined' && window['ballhopPage']) window['ballhopPage']['fail'](text);
});

// Tells the page something worth a line for the player (the game plays on).
EM_JS(void, ballhop_page_notice, (const char* message), {
    var text = UTF8ToString(message);
    if (typeof window !== 'undefined' && window['ballhopPage']) window['ballhopPage']['notice'](text);
});

// Tells the page a frame was drawn: the first one, and the first one after the game took input.
EM_JS(void, ballhop_page_frame, (int kind), {
    if (typeof window !== 'undefined' && window['ballhopPage']) window['ballhopPage']['frame'](kind);
});

// Opens an address (already checked: http or https) in a new tab, without handing it this
// page; 0 when the browser blocked the tab.
EM_JS(int, ballhop_page_open, (const char* address), {
    var w = window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
    return w === null ? 0 : 1;
});

// clang-format on

namespace {

constexpr double kTick = 1.0 / 60.0;
constexpr int kMaxTicksPerFrame = 4;

struct Options {
    std::uint32_t seed = 1;
    bool autoplay = false;
    bool europe = false;
    bool sdk = true;
    bool mute = false;
    int autoplayMiss = 0;
    std::optional<GameStageType> mode;
    std::optional<std::int64_t> now;
};

using apps::ParseNumber;

// The address's options; a bad value is said in the log and left at its default (a page
// address is typed by people: it never keeps the game from starting).
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        if (arg == "--seed") {
            ++i;
            if (ParseNumber(value, 0, 0xffffffffLL, n))
                o.seed = static_cast<std::uint32_t>(n);
            else
                engine::Log::Warning("seed: takes 0..4294967295; the game plays seed 1");
        } else if (arg == "--now") {
            ++i;
            // Milliseconds since 1970, from 1970 to the year 9999.
            if (ParseNumber(value, 0, 253402300799999LL, n))
                o.now = n;
            else
                engine::Log::Warning(
                    "now: takes milliseconds since 1970; the device's clock is used");
        } else if (arg == "--autoplay-miss") {
            ++i;
            if (ParseNumber(value, 1, 1000000, n)) {
                o.autoplayMiss = static_cast<int>(n);
                o.autoplay = true;
            } else {
                engine::Log::Warning("miss: takes a count of at least 1; the bot never misses");
            }
        } else if (arg == "--mode") {
            ++i;
            const std::string mode = value ? value : "";
            if (mode == "normall")
                o.mode = GameStageType::normall;
            else if (mode == "challenge")
                o.mode = GameStageType::challenge;
            else
                engine::Log::Warning("mode: takes normall or challenge; the start screen chooses");
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--eu") {
            o.europe = true;
        } else if (arg == "--no-sdk") {
            o.sdk = false;
        } else if (arg == "--mute") {
            o.mute = true;
        } else {
            engine::Log::Warning("unknown option '" + arg + "' ignored");
        }
    }
    return o;
}

// Sound through Web Audio, unless muted; with no device the game plays silent.
class Sound {
public:
    explicit Sound(bool mute) {
        if (mute) return;
        backend.emplace();
        if (backend->HasDevice())
            engine::AudioBackend::SetCurrent(&*backend);
        else
            backend.reset();
    }
    ~Sound() { engine::AudioBackend::SetCurrent(nullptr); }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

private:
    std::optional<OpenALAudioBackend> backend;
};

// The page's side of the game: the canvas, the renderer, the sound, the session and the loop.
struct App {
    Options options;
    std::unique_ptr<engine::web::WebCanvas> canvas;
    std::optional<engine::glfw_gl::GlRenderer> renderer;
    std::optional<Sound> sound;
    std::unique_ptr<apps::GameSession> session;
    engine::InputFrame input;
    engine::DrawList2D list;
    double accumulator = 0;
    double last = 0;
    long long ticks = 0;
    long long frames = 0;
    bool drewFirst = false, drewInteractive = false;
    std::string report;  // the last report handed to the page

    // False, with the reason on the page, when the canvas or its renderer cannot start.
    bool Open() {
        std::string error;
        canvas = engine::web::WebCanvas::Open("#canvas", &error);
        if (!canvas) {
            engine::Log::Error("canvas: " + error);
            ballhop_page_fail(
                "Ballhop needs WebGL2, which this browser does not offer. Try a current Chrome, "
                "Firefox, Edge or Safari.");
            return false;
        }
        renderer.emplace();
        if (!renderer->Init(&error)) {
            ballhop_page_fail(("The game's drawing could not start: " + error).c_str());
            return false;
        }
        renderer->SetReleasePixelsAfterUpload(true);
        sound.emplace(options.mute);
        // The game's screen captures (the shared screenshot) have no file to go to in a page.
        engine::ScreenCapture::SetWriter([](const std::string&, std::string& why) {
            why = "the browser build keeps no files";
            return false;
        });
        return true;
    }

    // As the start screen's mode buttons do, before the first run (the simulator's --mode).
    void ChooseMode() {
        GameManager* gm = GameManager::Instance();
        if (!options.mode || !gm || gm->gameState != GameState::Start) return;
        gm->SetM_GameStageType(*options.mode);
        gm->Init();
        options.mode.reset();
    }

    void Frame() {
        canvas->Poll();
        const double now = emscripten_get_now() / 1000.0;
        const double elapsed = std::max(0.0, now - last);
        last = now;
        int count = 0;
        if (!canvas->active()) {
            accumulator = 0;  // paused: no catching up when the page comes back
            canvas->TakeInput(input);
        } else {
            accumulator = std::min(accumulator + elapsed, kMaxTicksPerFrame * kTick);
            count = static_cast<int>(accumulator / kTick);
            accumulator -= count * kTick;
        }
        for (int t = 0; t < count; ++t) {
            ChooseMode();
            canvas->TakeInput(input);  // the second and later ticks of a frame get none
            session->Tick(input);
            ++ticks;
        }
        if (const engine::Scene* scene = engine::SceneManager::Active()) {
            const engine::Vector2 size{static_cast<float>(engine::Screen::width),
                                       static_cast<float>(engine::Screen::height)};
            engine::Paint2D(engine::SceneManager::Active(), list, size);
            renderer->Render(*scene, list, canvas->width(), canvas->height());
        }
        engine::ScreenCapture::EndOfFrame();
        ++frames;
        if (!drewFirst) {
            drewFirst = true;
            ballhop_page_frame(0);
        }
        if (!drewInteractive && ticks > 0) {
            drewInteractive = true;
            ballhop_page_frame(1);
        }
    }
};

App* g_app = nullptr;

void RunFrame(void* app) {
    static_cast<App*>(app)->Frame();
}

}  // namespace

extern "C" {

// The simulator's JSON report of the session so far (frames = ticks run), for the page's
// window.Ballhop.report(); "{}" before the game started.
EMSCRIPTEN_KEEPALIVE const char* ballhop_report() {
    if (!g_app || !g_app->session) return "{}";
    g_app->report = g_app->session->Report(g_app->ticks);
    return g_app->report.c_str();
}

// Drawn frames and ticks run so far, for the page's figures.
EMSCRIPTEN_KEEPALIVE double ballhop_frames() {
    return g_app ? static_cast<double>(g_app->frames) : 0.0;
}
EMSCRIPTEN_KEEPALIVE double ballhop_ticks() {
    return g_app ? static_cast<double>(g_app->ticks) : 0.0;
}

// The box of the UI object at a scene path ("UI/Canvas/StartPanel/StartButton") in the drawing
// buffer's pixels from the bottom-left, as out[0..3] = left, bottom, width, height, for tests
// that touch it as a player would: 1 when found, 0 when there is no such active object or its
// centre lies off screen (a hidden panel is parked there).
EMSCRIPTEN_KEEPALIVE int ballhop_locate(const char* path, double* out) {
    const engine::Scene* scene = engine::SceneManager::Active();
    engine::GameObject* o = scene && path ? scene->Find(path) : nullptr;
    const auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return 0;
    engine::Vector2 c[4];
    rt->GetWorldCorners(c);
    const float left = std::min(c[0].x, c[2].x), bottom = std::min(c[0].y, c[2].y);
    const float width = std::abs(c[2].x - c[0].x), height = std::abs(c[2].y - c[0].y);
    const engine::Vector2 screen = engine::Canvas::CurrentScreenSize();
    const float x = left + width / 2, y = bottom + height / 2;
    if (!(x >= 0 && x < screen.x && y >= 0 && y < screen.y)) return 0;
    out[0] = left;
    out[1] = bottom;
    out[2] = width;
    out[3] = height;
    return 1;
}

// The browser's Back (the history's): the phone's Back key.
EMSCRIPTEN_KEEPALIVE void ballhop_back() {
    if (g_app && g_app->canvas) g_app->canvas->PressBack();
}
}

int main(int argc, char** argv) {
    auto* app = new App();  // lives as long as the page
    app->options = Parse(argc, argv);
    const Options& o = app->options;
    if (o.now) engine::WallClock::Pin(*o.now);

    // The profile: localStorage, or memory where the browser refuses it (private mode, storage
    // switched off), which the player is told.
    std::optional<std::string> store;
    if (!engine::WebStorage::Available()) {
        store = ":memory:";
        engine::Log::Warning("localStorage refused: the profile is kept for this visit only");
        ballhop_page_notice(
            "This browser does not let the game save: your progress lasts until "
            "you close the page.");
    }
    std::optional<platform::sdk::Options> sdk;
    if (o.sdk) sdk = platform::sdk::Options{.europe = o.europe, .seed = o.seed};
    AutoplayBot::Options bot{.missEvery = o.autoplayMiss};
    if (o.sdk) bot.offers = AutoplayBot::Offers::Watch;
    app->session = std::make_unique<apps::GameSession>(apps::GameSession::Options{
        .storePath = store,
        .assets = std::string("/assets"),
        .seed = o.seed,
        // The time service for the sign-in calendar; the bot's runs stay off the network, so
        // they are the simulator's runs.
        .network = !o.autoplay,
        // Toasts drawn over the game, web addresses opened in a new tab.
        .android =
            platform::android::Options{
                .openWebAddress =
                    [](const std::string& address, std::string& error) {
                        if (ballhop_page_open(address.c_str()) == 1) return true;
                        error = "the browser blocked the new tab";
                        return false;
                    },
                .drawToasts = true,
            },
        .sdk = sdk,
        .gameServices = apps::GameServices::WithScreens,
        .dataFolder = std::string("/data"),
        .autoplay = o.autoplay ? std::optional(bot) : std::nullopt,
        .beforeServices = [app] { return app->Open(); },
    });
    if (!app->session->ok()) {
        if (!app->session->error().empty())
            ballhop_page_fail(("The game could not start: " + app->session->error()).c_str());
        return 1;
    }
    app->list.Reserve(256);
    app->last = emscripten_get_now() / 1000.0;
    app->accumulator = kTick;  // the first frame already runs a tick: it takes input
    g_app = app;
    emscripten_set_main_loop_arg(RunFrame, app, 0, false);
    return 0;
}
