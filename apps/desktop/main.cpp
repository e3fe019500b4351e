// ballhop: the game in a desktop window. GLFW opens a portrait window with an OpenGL 3.3
// core context; the scene "Game" runs in fixed 1/60 s ticks, as many as real time asks for
// from an accumulator clamped to a few ticks (a slow frame does not make the game race to
// catch up), then the frame is drawn once. While the window has no focus no tick runs, as a
// phone pauses a game in the background.
//
// With --frames N the app runs exactly one tick per drawn frame and quits after N frames:
// the run is then the simulator's run for the same seed and input (the bot's run with
// --autoplay), whatever the machine's speed, and --screenshot captures the last frame.
// --report prints the simulator's JSON with the frames per second and the average frame time.
// --script FILE plays the simulator's timed input (apps/sim/SimScript.h) by the game's ticks,
// beside the window's own input and the bot's, and --screenshot-at TICK:PATH (as often as
// wanted) writes the frame drawn just after that tick: so one run can picture several moments
// that a simulator run of the same seed, script and configuration has shown to come at those
// ticks.
//
// Around the game: sound through OpenAL (--mute, or no sound device, keeps it silent), the
// Android stand-ins (toasts drawn over the game, vibrations kept as events, web addresses
// opened in the desktop's browser, the shared screenshot saved in the data folder), and each
// frame's 2D list: the UI canvas, then the overlays, drawn over the 3D picture.
// BALLHOP_NO_BROWSER=1 in the environment keeps every web address from being opened (the
// window tests set it).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/GameSession.h"
#include "apps/common/ParseNumber.h"
#include "apps/sim/SimScript.h"
#include "backends/glfw_gl/GlRenderer.h"
#include "backends/glfw_gl/GlfwWindow.h"
#include "engine/app/Paint2D.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Overlay.h"
#include "engine/render/ScreenCapture.h"
#include "platform/android/AndroidStandIns.h"

#ifdef BALLHOP_HAVE_OPENAL
#include "backends/openal/OpenALAudioBackend.h"
#endif

namespace {

constexpr int kUsageError = 2;
constexpr double kTick = 1.0 / 60.0;
constexpr int kMaxTicksPerFrame = 4;

constexpr const char* kUsage =
    "usage: ballhop [--seed N] [--store PATH] [--autoplay] [--frames N] [--screenshot PATH]\n"
    "               [--window WxH] [--mute] [--offline] [--now TIME] [--network-skew HOURS]\n"
    "               [--no-sdk] [--eu] [--sdk-config FILE] [--analytics-log FILE]\n"
    "               [--autoplay-decline] [--autoplay-miss N] [--script FILE]\n"
    "               [--screenshot-at TICK:PATH] [--msaa 0|2|4|8] [--report]\n"
    "  --seed N          seed of the game's random numbers (default 1)\n"
    "  --store PATH      the profile's SQLite file (':memory:' keeps it in memory)\n"
    "  --autoplay        the bot plays\n"
    "  --frames N        one tick per frame, quit after N frames\n"
    "  --screenshot PATH write the last frame as a PNG file\n"
    "  --screenshot-at TICK:PATH  write the frame drawn after the game's TICK-th tick (from 1)\n"
    "                    as a PNG file; may be given more than once\n"
    "  --script FILE     timed input by the game's ticks, as the simulator's --script\n"
    "  --window WxH      window size (default 450x800)\n"
    "  --msaa N          samples per pixel for smooth edges: 0, 2, 4 or 8 (default 4 on a\n"
    "                    graphics card, 0 on a software renderer such as llvmpipe)\n"
    "  --mute            no sound\n"
    "  --offline         no network (the sign-in calendar, which needs network time, stays off)\n"
    "  --now TIME        set the device clock to TIME (such as 2026-12-25T09:00:00Z), running\n"
    "                    on with game time, and answer the time request locally with it\n"
    "  --network-skew HOURS  shift that answer by HOURS (2 up to 24 keep the calendar off)\n"
    "  --no-sdk          without the ad SDK stand-in: no ads, analytics or consent screen\n"
    "  --eu              the SDK says the player is in the European Union (consent screen)\n"
    "  --sdk-config FILE the SDK's configuration document\n"
    "  --analytics-log FILE  append analytics events there ('-': standard output;\n"
    "                    default: beside the profile)\n"
    "  --autoplay-decline  the bot declines every revive offer (implies --autoplay)\n"
    "  --autoplay-miss N the bot steers off the track at every N-th landing (implies --autoplay)\n"
    "  --report          print the game's state, frames per second and frame time as JSON\n"
    "                    (with the GL renderer's name and the samples drawn with)\n";

struct Options {
    std::uint32_t seed = 1;
    std::optional<std::string> store;
    bool autoplay = false;
    std::optional<long long> frames;
    std::optional<std::string> screenshot;
    int width = 450, height = 800;
    std::optional<int> msaa;  // unset: chosen by the GL the window gets
    bool mute = false;
    bool offline = false;
    bool report = false;
    bool sdk = true;
    bool europe = false;
    std::optional<std::string> sdkConfig;
    std::optional<std::string> analyticsLog;
    bool autoplayDecline = false;
    int autoplayMiss = 0;
    std::optional<std::string> script;
    struct Shot {
        long long tick;
        std::string path;
    };
    std::vector<Shot> shotsAt;
    std::optional<apps::LocalClock> clock;  // --now, --network-skew
};

using apps::ParseNumber;

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        long long n = 0;
        if (arg == "--seed") {
            if (!ParseNumber(value(), 0, 0xffffffffLL, n))
                return error = "--seed takes 0..4294967295", std::nullopt;
            o.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--frames") {
            if (!ParseNumber(value(), 1, 100000000LL, n))
                return error = "--frames takes a count of at least 1", std::nullopt;
            o.frames = n;
        } else if (arg == "--store") {
            const char* v = value();
            if (!v || !*v) return error = "--store takes a path", std::nullopt;
            o.store = v;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return error = "--screenshot takes a path", std::nullopt;
            o.screenshot = v;
        } else if (arg == "--screenshot-at") {
            const char* v = value();
            const char* colon = v ? std::strchr(v, ':') : nullptr;
            if (!colon || !ParseNumber(std::string(v, colon).c_str(), 1, 100000000LL, n) ||
                !colon[1])
                return error = "--screenshot-at takes TICK:PATH, TICK at least 1", std::nullopt;
            o.shotsAt.push_back({n, colon + 1});
        } else if (arg == "--script") {
            const char* v = value();
            if (!v || !*v) return error = "--script takes a file", std::nullopt;
            o.script = v;
        } else if (arg == "--window") {
            const char* v = value();
            const char* x = v ? std::strchr(v, 'x') : nullptr;
            long long w = 0, h = 0;
            if (!x || !ParseNumber(std::string(v, x).c_str(), 64, 8192, w) ||
                !ParseNumber(x + 1, 64, 8192, h))
                return error = "--window takes WIDTHxHEIGHT, each 64..8192", std::nullopt;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (arg == "--msaa") {
            if (!ParseNumber(value(), 0, 8, n) || (n != 0 && n != 2 && n != 4 && n != 8))
                return error = "--msaa takes 0, 2, 4 or 8", std::nullopt;
            o.msaa = static_cast<int>(n);
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--now" || arg == "--network-skew") {
            const char* v = value();
            if (!v) return error = arg + " needs a value", std::nullopt;
            if (!o.clock) o.clock.emplace();
            if (!(arg == "--now" ? apps::ParseNowFlag(v, *o.clock, error)
                                 : apps::ParseNetworkSkewFlag(v, *o.clock, error)))
                return std::nullopt;
        } else if (arg == "--report") {
            o.report = true;
        } else if (arg == "--no-sdk") {
            o.sdk = false;
        } else if (arg == "--eu") {
            o.europe = true;
        } else if (arg == "--sdk-config") {
            const char* v = value();
            if (!v || !*v) return error = "--sdk-config takes a file", std::nullopt;
            if (!std::ifstream(v, std::ios::binary))
                return error = std::string("cannot read the SDK configuration '") + v + "'",
                       std::nullopt;
            o.sdkConfig = v;
        } else if (arg == "--analytics-log") {
            const char* v = value();
            if (!v || !*v) return error = "--analytics-log takes a file or '-'", std::nullopt;
            o.analyticsLog = v;
        } else if (arg == "--autoplay-miss") {
            if (!ParseNumber(value(), 1, 1000000, n))
                return error = "--autoplay-miss takes a count of at least 1", std::nullopt;
            o.autoplayMiss = static_cast<int>(n);
            o.autoplay = true;
        } else if (arg == "--autoplay-decline") {
            o.autoplayDecline = true;
            o.autoplay = true;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return o;
}

// The user's data folder for the game: where the profile lives, and the shared screenshot.
std::string DataFolder() {
    return std::filesystem::path(apps::DefaultStorePath()).parent_path().string();
}

bool BrowserAllowed() {
    const char* no = std::getenv("BALLHOP_NO_BROWSER");
    return !no || !*no || std::strcmp(no, "0") == 0;
}

// The --script file, read and parsed; nothing, with the reason in `error`, when it cannot be.
std::optional<SimScript> ReadScript(const std::string& path, std::string& error) {
    std::error_code ec;
    // A folder opens as a stream on some systems and reads as an empty script.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        error = "the script '" + path + "' is not a readable file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<SimScript> script = SimScript::Parse(text.str(), error);
    if (!script) error = path + ": " + error;
    return script;
}

// Sound for the run: OpenAL's default device, unless muted. With no device the backend has
// said so in one log line and the game stays on the silent null backend.
class Sound {
public:
    explicit Sound(bool mute) {
#ifdef BALLHOP_HAVE_OPENAL
        if (mute) return;
        backend.emplace();
        if (backend->HasDevice()) {
            engine::AudioBackend::SetCurrent(&*backend);
        } else {
            backend.reset();
        }
#else
        if (!mute) engine::Log::Warning("audio: built without OpenAL; the game plays silent");
#endif
    }
    ~Sound() {
        engine::AudioBackend::SetCurrent(nullptr);
    }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

private:
#ifdef BALLHOP_HAVE_OPENAL
    std::optional<OpenALAudioBackend> backend;
#endif
};

// The frame's 2D list, filled just before the frame is drawn: the UI canvas, then the overlays.
void Fill2D(engine::DrawList2D& list) {
    const engine::Vector2 size{static_cast<float>(engine::Screen::width),
                               static_cast<float>(engine::Screen::height)};
    engine::Paint2D(engine::SceneManager::Active(), list, size);
}

// The window's side of the app: the window, its renderer and the sound. They open once the
// profile store is in place (a bad --store is said before any window opens) and before the
// phone's services and the scene: the canvas takes the window's size, the music starts at once.
struct Shell {
    std::unique_ptr<engine::glfw_gl::GlfwWindow> window;
    std::optional<engine::glfw_gl::GlRenderer> renderer;
    std::optional<Sound> sound;

    // False, with the reason said, when the window or its renderer cannot start.
    bool Open(const Options& o) {
        namespace gl = engine::glfw_gl;
        std::string error;
        window = gl::GlfwWindow::Open({.width = o.width, .height = o.height}, &error);
        if (!window) {
            std::fprintf(stderr, "ballhop: %s\n", error.c_str());
            return false;
        }
        renderer.emplace();
        if (!renderer->Init(&error)) {
            std::fprintf(stderr, "ballhop: the renderer cannot start: %s\n", error.c_str());
            return false;
        }
        renderer->SetReleasePixelsAfterUpload(true);  // each picture held once, on the GPU
        // Smooth edges where the GL is a graphics card; a software rasteriser shades every
        // sample on the CPU, and there a frame rate that keeps the ball smooth matters more.
        renderer->SetScreenSamples(o.msaa.value_or(
            gl::GlRenderer::IsSoftwareRenderer(gl::GlRenderer::RendererName()) ? 0 : 4));
        sound.emplace(o.mute);
        // The game's screen captures are written from the back buffer once the frame is drawn.
        engine::ScreenCapture::SetWriter(
            [w = window.get()](const std::string& path, std::string& why) {
                std::error_code ec;
                const std::filesystem::path folder = std::filesystem::path(path).parent_path();
                if (folder == engine::Application::persistentDataPath)
                    std::filesystem::create_directories(folder, ec);
                return gl::GlRenderer::CapturePng(path, w->framebufferWidth(),
                                                  w->framebufferHeight(), &why);
            });
        return true;
    }
    ~Shell() { engine::ScreenCapture::SetWriter({}); }

    // The frame's 2D list and the scene, drawn into the back buffer.
    void Draw(engine::DrawList2D& list) {
        if (const engine::Scene* scene = engine::SceneManager::Active()) {
            Fill2D(list);
            renderer->Render(*scene, list, window->framebufferWidth(), window->framebufferHeight());
        }
    }
};

// Runs the window until it closes or the frames are done; returns the exit code.
int Run(const Options& o, Shell& shell, apps::GameSession& session, SimScript* script) {
    namespace gl = engine::glfw_gl;
    gl::GlfwWindow& window = *shell.window;

    using Clock = std::chrono::steady_clock;
    engine::InputFrame input;
    engine::DrawList2D list;
    list.Reserve(256);
    double accumulator = 0;
    long long frame = 0;
    long long ticksRun = 0;
    std::size_t nextShot = 0;  // o.shotsAt is in the order of the ticks
    int code = 0;
    const auto started = Clock::now();
    auto last = started;
    while (code == 0 && !window.ShouldClose() && !engine::Application::quitRequested() &&
           (!o.frames || frame < *o.frames)) {
        window.PollEvents();
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;

        int ticks = 0;
        if (!window.focused()) {
            accumulator = 0;  // paused: no catching up when the focus comes back
            window.TakeInput(input);
        } else if (o.frames) {
            ticks = 1;
        } else {
            accumulator = std::min(accumulator + elapsed, kMaxTicksPerFrame * kTick);
            ticks = static_cast<int>(accumulator / kTick);
            accumulator -= ticks * kTick;
        }
        for (int t = 0; t < ticks && code == 0; ++t) {
            window.TakeInput(input);  // the second and later ticks of a frame get none
            ++ticksRun;
            if (script) {
                script->Fill(ticksRun, input);
                std::string error, warning;
                if (!script->FillClicks(ticksRun, *engine::SceneManager::Active(), input, error,
                                        warning)) {
                    std::fprintf(stderr, "ballhop: %s: %s\n", o.script->c_str(), error.c_str());
                    code = kUsageError;
                    break;
                }
                if (!warning.empty())
                    std::fprintf(stderr, "ballhop: %s: %s", o.script->c_str(), warning.c_str());
            }
            session.Tick(input);
        }
        shell.Draw(list);
        // The moments asked for, from the back buffer before it is shown.
        for (; nextShot < o.shotsAt.size() && o.shotsAt[nextShot].tick <= ticksRun; ++nextShot) {
            std::string error;
            if (!gl::GlRenderer::CapturePng(o.shotsAt[nextShot].path, window.framebufferWidth(),
                                            window.framebufferHeight(), &error)) {
                std::fprintf(stderr, "ballhop: screenshot at tick %lld: %s\n",
                             o.shotsAt[nextShot].tick, error.c_str());
                code = 1;
            }
        }
        engine::ScreenCapture::EndOfFrame();
        window.SwapBuffers();
        ++frame;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (; code == 0 && nextShot < o.shotsAt.size(); ++nextShot) {
        std::fprintf(stderr, "ballhop: screenshot at tick %lld: the game ran %lld ticks\n",
                     o.shotsAt[nextShot].tick, ticksRun);
        code = 1;
    }

    if (o.screenshot) {
        // The last frame again, into the back buffer that is read (no tick in between).
        shell.Draw(list);
        std::string error;
        if (!gl::GlRenderer::CapturePng(*o.screenshot, window.framebufferWidth(),
                                        window.framebufferHeight(), &error)) {
            std::fprintf(stderr, "ballhop: screenshot: %s\n", error.c_str());
            code = 1;
        }
    }
    if (o.report) {
        if (seconds > 0 && frame > 0) session.figures().fps = static_cast<double>(frame) / seconds;
        nlohmann::json report = nlohmann::json::parse(session.Report(frame));
        report["frameTimeMs"] = frame > 0 ? seconds * 1000.0 / static_cast<double>(frame) : 0.0;
        const auto& stats = shell.renderer->LastStats();
        report["drawCalls"] = stats.drawCalls;
        report["vertices"] = stats.vertices;
        report["window"] = {window.framebufferWidth(), window.framebufferHeight()};
        report["renderer"] = gl::GlRenderer::RendererName();
        report["msaa"] = shell.renderer->ScreenSamples();
        std::printf("%s\n", report.dump().c_str());
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    std::string error;
    auto options = Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "ballhop: %s\n%s", error.c_str(), kUsage);
        return kUsageError;
    }
    std::optional<SimScript> script;
    if (options->script) {
        script = ReadScript(*options->script, error);
        if (!script) {
            std::fprintf(stderr, "ballhop: %s\n", error.c_str());
            return kUsageError;
        }
    }
    std::stable_sort(
        options->shotsAt.begin(), options->shotsAt.end(),
        [](const Options::Shot& a, const Options::Shot& b) { return a.tick < b.tick; });
    Shell shell;
    std::optional<platform::sdk::Options> sdk;
    if (options->sdk) {
        sdk = platform::sdk::Options{
            .configFile = options->sdkConfig,
            .europe = options->europe,
            .seed = options->seed,
            .analyticsLog =
                options->analyticsLog.value_or(apps::AnalyticsLogBeside(options->store)),
        };
    }
    AutoplayBot::Options bot;
    bot.missEvery = options->autoplayMiss;
    if (options->sdk)
        bot.offers =
            options->autoplayDecline ? AutoplayBot::Offers::Decline : AutoplayBot::Offers::Watch;
    apps::GameSession session({
        .storePath = options->store,
        .assets = apps::AssetsFolder(),
        .seed = options->seed,
        .log = options->report ? apps::LogLines::Quiet : apps::LogLines::All,
        // The network: the profile asks a time service for the sign-in calendar's clock.
        .network = !options->offline,
        .clock = options->clock,
        // Toasts drawn over the game, web addresses opened in the desktop's browser.
        .android =
            platform::android::Options{
                .openWebAddress = BrowserAllowed() ? platform::android::DesktopWebLauncher()
                                                   : platform::android::WebLauncher(),
                .drawToasts = true,
            },
        .sdk = sdk,
        .gameServices = apps::GameServices::WithScreens,
        .dataFolder = DataFolder(),
        .autoplay = options->autoplay ? std::optional(bot) : std::nullopt,
        .beforeServices = [&] { return shell.Open(*options); },
    });
    if (!session.ok()) {
        if (session.error().empty()) return 1;  // the window said why
        std::fprintf(stderr, "ballhop: %s\n", session.error().c_str());
        return kUsageError;
    }
    if (script && !script->CheckClicks(*engine::SceneManager::Active(), error)) {
        std::fprintf(stderr, "ballhop: %s: %s\n", options->script->c_str(), error.c_str());
        return kUsageError;
    }
    const int code = Run(*options, shell, session, script ? &*script : nullptr);
    return code;
}
