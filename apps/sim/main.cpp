// ballhop-sim: the whole scene "Game" headless, at a fixed 1/60 s step, for tests,
// benchmarks, soak runs and balancing. Same seed and script, same run, natively and in the
// browser build under Node.js.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "SimOptions.h"
#include "SimScript.h"
#include "apps/common/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"

namespace fs = std::filesystem;

namespace {

// Also the exit code for unreadable files, a session that does not start and script errors during
// the run, not just for bad options.
constexpr int kUsageError = 2;

// Resident memory in kilobytes (0 where the system does not say).
long long ResidentKb() {
#ifdef __linux__
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    // The second field of statm is the resident size in pages, so it is scaled by the page size:
    // 25000 pages of 4096 bytes are 25000 * 4 = 100000 kB.
    if (statm >> pages >> resident) return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
    return 0;
}

// One line of the scene's size: what a soak run watches.
void PrintSample(long long frame) {
    const engine::Scene* scene = engine::SceneManager::Active();
    // With no active scene the line is still printed, with 0 objects, so the samples keep their
    // spacing.
    std::printf("{\"sample\":%lld,\"objects\":%zu,\"rssKb\":%lld}\n", frame,
                scene ? scene->Objects().size() : std::size_t{0}, ResidentKb());
}

// Returns the exit code so that main can report and leave in one statement. The message goes to
// stderr and stays out of the report or dump on stdout.
int Fail(const std::string& message) {
    std::fprintf(stderr, "ballhop-sim: %s\n", message.c_str());
    return kUsageError;
}

// Each UI object's rectangle on screen (pixels, origin bottom-left), in tree order; a panel
// parked far away shows as off screen.
std::string DumpUiRects(const engine::Scene& scene) {
    std::ostringstream out;
    const engine::Vector2 screen = engine::Canvas::CurrentScreenSize();
    out << "UI rects on the " << screen.x << "x" << screen.y
        << " screen (x,y of the lower-left corner, width x height, pixels from the bottom-left):\n";
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(const engine::Transform*)> visit = [&](const engine::Transform* t) {
        engine::UiMatrix m;
        engine::Rect r;
        if (engine::RectTransform::Layout(t, screen, m, r)) {
            // All four corners are mapped, since the matrix may rotate: a 200x100 rectangle turned
            // by 90 degrees covers 100x200 on screen, which two opposite corners of the unrotated
            // shape need not show in the right order.
            const engine::Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y}),
                                  c = m.Apply({r.x + r.width, r.y + r.height}),
                                  d = m.Apply({r.x, r.y + r.height});
            const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
            const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
            // A rectangle that only touches the edge, such as one ending exactly at x = 0, shows
            // no pixel and counts as off screen.
            const bool off = x1 <= 0 || y1 <= 0 || x0 >= screen.x || y0 >= screen.y;
            char line[160];
            std::snprintf(line, sizeof line, " rect=(%.1f,%.1f %.1fx%.1f)%s", x0, y0, x1 - x0,
                          y1 - y0, off ? " off screen" : "");
            out << t->Path() << line << (t->gameObject()->activeInHierarchy() ? "" : " inactive")
                << "\n";
        }
        // Outside the test above, so children are visited even when their parent has no layout of
        // its own.
        for (const engine::Transform* child : t->children()) visit(child);
    };
    // Starts from the roots only; the recursion reaches the rest, and starting from each object
    // would print the nested ones several times.
    for (const auto& o : scene.Objects())
        if (!o->transform()->parent()) visit(o->transform());
    return out.str();
}

}  // namespace

// Input files are checked before the session is built, so a bad path or script fails without
// starting the game. Click paths need the built scene and are checked right after it.
int main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseSimOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "ballhop-sim: %s\n%s", error.c_str(), kSimUsage);
        return kUsageError;
    }
    const SimOptions& o = *parsed;
    if (o.help) {
        std::fputs(kSimUsage, stdout);
        return 0;
    }

    std::optional<SimScript> script;
    if (o.script) {
        // A folder opens as a stream on some systems and reads as an empty script.
        std::error_code ec;
        // Existence is tested first so that a missing file falls through to the "cannot read"
        // message below.
        if (fs::exists(*o.script, ec) && !fs::is_regular_file(*o.script, ec))
            return Fail("the script '" + *o.script + "' is not a readable file");
        std::ifstream in(*o.script, std::ios::binary);
        if (!in) return Fail("cannot read the script '" + *o.script + "'");
        std::ostringstream text;
        text << in.rdbuf();
        script = SimScript::Parse(text.str(), error);
        if (!script) return Fail(*o.script + ": " + error);
    }

    if (o.resources) {
        std::error_code ec;
        if (!fs::is_directory(*o.resources, ec))
            return Fail("--resources is not a readable folder: " + *o.resources);
    }
    if (o.sdkConfig) {
        // Opened only to learn early that it can be read; the stream is dropped and the path
        // itself is handed on in the SDK options.
        std::ifstream in(*o.sdkConfig, std::ios::binary);
        if (!in) return Fail("cannot read the SDK configuration '" + *o.sdkConfig + "'");
    }
    // Stays empty with --no-sdk, and the session is then given no SDK options.
    std::optional<platform::sdk::Options> sdk;
    if (o.sdk) {
        sdk = platform::sdk::Options{
            .configFile = o.sdkConfig,
            .europe = o.europe,
            .seed = o.seed,
            .analyticsLog = o.analyticsLog.value_or(apps::AnalyticsLogBeside(o.store)),
        };
    }
    // Filled in on each run but handed to the session only with --autoplay. The bot has a seed of
    // its own, apart from the game's.
    AutoplayBot::Options bot{.missEvery = o.autoplayMiss,
                             .skill = {.reactionFrames = o.botDelay,
                                       .noise = o.botNoise,
                                       .wrongMove = o.botWrong,
                                       .seed = o.botSeed}};
    // With the SDK the bot watches every offered video (or declines every offer); without
    // it no offer comes, and the bot is as it always was.
    if (o.sdk)
        bot.offers = o.autoplayDecline ? AutoplayBot::Offers::Decline : AutoplayBot::Offers::Watch;
    // An optional, so that the session can be ended by hand before main returns; the stop lambda
    // below relies on that.
    std::optional<apps::GameSession> session;
    session.emplace(apps::GameSession::Options{
        .storePath = o.store,
        .assets = apps::AssetsFolder(),
        .overlay = o.resources.value_or(""),
        .seed = o.seed,
        .log = o.report ? apps::LogLines::Quiet : apps::LogLines::All,
        .network = o.online,
        .clock = o.clock,
        // The phone's services, headless: toasts are listed, not drawn; no browser is opened.
        .android = platform::android::Options{.openWebAddress = {}, .drawToasts = false},
        .sdk = sdk,
        .gameServices = apps::GameServices::Headless,
        .autoplay = o.autoplay ? std::optional(bot) : std::nullopt,
    });
    if (!session->ok()) return Fail(session->error());
    // A script error ends the game first, then is said.
    auto stop = [&](const std::string& message) {
        session.reset();
        return Fail(message);
    };
    if (script && !script->CheckClicks(*engine::SceneManager::Active(), error))
        return stop(*o.script + ": " + error);

    // Starts out true when no mode was asked for, so the loop then never touches the mode.
    bool modeChosen = !o.mode;
    bool untilMet = false;

    engine::InputFrame input;
    long long frame = 0;
    const auto started = std::chrono::steady_clock::now();
    // The counter holds the frames already finished, while scripts and samples count from 1, hence
    // the frame + 1 in the body. A quit request from the game ends the run early.
    for (; frame < o.frames && !engine::Application::quitRequested(); ++frame) {
        GameManager* gm = GameManager::Instance();
        // The choice waits until the game is on its start screen and is made once, before that
        // frame's tick.
        if (!modeChosen && gm->gameState == GameState::Start) {
            // As the start screen's mode buttons do, before the first run.
            gm->SetM_GameStageType(*o.mode);
            gm->Init();
            modeChosen = true;
        }
        // One InputFrame serves the whole run, so the events of the last frame must go before new
        // ones are added.
        input.Clear();
        if (script) {
            script->Fill(frame + 1, input);
            std::string warning;
            // Called on each frame, even one without a click line, because the lift of the
            // previous frame's click is added here.
            if (!script->FillClicks(frame + 1, *engine::SceneManager::Active(), input, error,
                                    warning))
                return stop(*o.script + ": " + error);
            if (!warning.empty())
                std::fprintf(stderr, "ballhop-sim: %s: %s", o.script->c_str(), warning.c_str());
        }
        session->Tick(input);
        // The test for a positive interval also guards the remainder against division by zero.
        // With an interval of 100 the lines come after frames 100, 200 and so on.
        if (o.sampleEvery > 0 && (frame + 1) % o.sampleEvery == 0) PrintSample(frame + 1);

        const GameState state = GameManager::Instance()->gameState;
        if (o.untilState && state == *o.untilState) {
            untilMet = true;
            // The break skips the loop's own increment, so the frame just played is counted by
            // hand. If the condition is met with the counter at 41, 42 frames have run, and the
            // frame rate and report use that number.
            ++frame;
            break;
        }
        // The bot pointer is tested first, since a session without autoplay is given no bot
        // options.
        if (o.untilRuns && session->bot() && session->bot()->AgainPressed() >= *o.untilRuns) {
            untilMet = true;
            ++frame;
            break;
        }
        const PlayerInfo* info = PlayerInfo::Instance();
        if (o.untilSteps && info && info->StepNum() >= *o.untilSteps) {
            untilMet = true;
            ++frame;
            break;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    // Must come before the report, which is where the figure is wanted. 600 frames in 0.5 s give
    // 1200; building the session is not part of the time.
    if (o.timing && elapsed.count() > 0)
        session->figures().fps = static_cast<double>(frame) / elapsed.count();
    // Also reached when the game quit before its frames ran out. It is only a notice: the exit
    // code stays 0.
    if ((o.untilState || o.untilSteps || o.untilRuns) && !untilMet)
        std::fprintf(stderr, "ballhop-sim: the --until condition was not met in %lld frames\n",
                     frame);

    if (o.dumpScene) {
        if (engine::Scene* scene = engine::SceneManager::Active())
            std::cout << scene->Dump() << DumpUiRects(*scene);
    }
    if (o.report) std::cout << session->Report(frame) << std::endl;
    return 0;
}
