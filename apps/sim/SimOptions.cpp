/*
 * Turns a command line into a SimOptions and holds the usage text that describes the options.
 * ParseSimOptions walks the arguments once from left to right through a chain of name comparisons;
 * an option with a value takes the argument after it, and numbers and state names go through the
 * small helpers above it. The first argument it cannot accept ends the walk with an empty result,
 * so a caller gets a complete set of options or none. Paths are stored as text without being
 * opened, so a wrong one gets past this stage.
 */
#include "SimOptions.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/flow/GameTypes.h"

// One string, joined by the compiler from adjacent literals, so each line needs its own \n. The
// names, ranges and defaults in it are typed by hand and tied to nothing in the parser: a changed
// limit or a new option has to be changed here as well.
const char* const kSimUsage =
    "usage: ballhop-sim [--seed N] [--frames N] [--store PATH] [--resources DIR] [--script FILE]\n"
    "                   [--mode normall|challenge] [--autoplay] [--autoplay-miss N]\n"
    "                   [--until-steps N] [--until-state NAME] [--timing]\n"
    "                   [--dump-scene] [--online] [--now TIME] [--network-skew HOURS]\n"
    "                   [--no-sdk] [--eu] [--sdk-config FILE]\n"
    "                   [--analytics-log FILE] [--autoplay-decline] [--bot-delay N]\n"
    "                   [--bot-noise X] [--bot-wrong P] [--bot-seed N] [--until-runs N]\n"
    "                   [--report]\n"
    "Runs the scene \"Game\" headless at a fixed 1/60 s step.\n"
    "  --seed N         seed of the game's random generator (default 1)\n"
    "  --frames N       frames to run (default 600)\n"
    "  --store PATH     SQLite file of the profile (':memory:' keeps it in memory;\n"
    "                   default: profile.sqlite in the user's data folder)\n"
    "  --resources DIR  folder laid over assets/Resources (replace single documents)\n"
    "  --script FILE    timed input, one event a line: '<frame> key <Name>', or one finger's\n"
    "                   '<frame> down X Y', '<frame> move X Y', '<frame> up' in pixels of a\n"
    "                   720x1280 screen, origin top-left; '<frame> tap X Y' (down, up the next\n"
    "                   frame); '<frame> click PATH' taps the button, toggle or slider at that\n"
    "                   scene path (an unknown path or nothing to click: exit status 2)\n"
    "  --mode M         the mode chosen on the start screen before the first run:\n"
    "                   normall (endless) or challenge\n"
    "  --autoplay       a bot plays: it presses the start, tutorial and game-over buttons\n"
    "                   and steers with one finger\n"
    "  --autoplay-miss N  the bot steers off the track at every N-th landing of a run\n"
    "                   (implies --autoplay)\n"
    "  --until-steps N  stop once the run has landed N steps\n"
    "  --until-state S  stop on the first frame in state S (GDPR, Start, Guid, Play, Stop,\n"
    "                   Revive, StageClear)\n"
    "  --timing         add the frames per second of the run (wall clock) to the report\n"
    "  --dump-scene     print the object tree with paths and components at the end, then\n"
    "                   each UI object's rectangle on screen\n"
    "  --online         let the game use the network (the sign-in clock's time request);\n"
    "                   without it every request fails at once, as offline\n"
    "  --now TIME       set the device clock to TIME (such as 2026-12-25T09:00:00Z; Z or\n"
    "                   +HH:MM names the time zone), running on with game time, and answer\n"
    "                   the sign-in clock's time request locally with the same time\n"
    "  --network-skew HOURS  shift that answer by HOURS (2 hours up to a day keep the\n"
    "                   calendar off; whole days do not count); without --now the answer is the\n"
    "                   device's own clock, shifted\n"
    "  --sample N       every N frames print a line {\"sample\": frame, \"objects\": scene "
    "objects,\n"
    "                   \"rssKb\": resident memory} (soak runs watch them stay flat)\n"
    "  --no-sdk         run without the ad SDK stand-in: no ads, analytics or consent screen\n"
    "  --eu             the SDK says the player is in the European Union (consent screen)\n"
    "  --sdk-config FILE  the SDK's configuration document (default:\n"
    "                   assets/Resources/sdk/sdk-config.json)\n"
    "  --analytics-log FILE  append analytics events there, one JSON line each ('-':\n"
    "                   standard output; default: beside the profile, none with ':memory:')\n"
    "  --autoplay-decline  the bot declines every revive offer instead of watching the video\n"
    "                   (implies --autoplay)\n"
    "  --bot-delay N    the bot acts on a new target N frames late (0 to 60; implies\n"
    "                   --autoplay)\n"
    "  --bot-noise X    the bot's aim misses by a normal error of X lateral units a landing\n"
    "                   (implies --autoplay)\n"
    "  --bot-wrong P    the bot goes the wrong way at a landing with chance P (0 to 1;\n"
    "                   implies --autoplay)\n"
    "  --bot-seed N     seed of the bot's own draws for the three above (default 0)\n"
    "  --until-runs N   stop once the bot has pressed the game-over screen's button N times\n"
    "  --report         print a JSON report of the game at the end\n";

namespace {
// Reads a float from 0 to max, both ends included, and leaves out as it was on failure. strtof is
// looser than the from_chars of ParseNumber: it skips leading blanks and takes exponents, so
// '5e-1' gives 0.5.
bool ParseFraction(std::string_view text, float& out, float max) {
    // from_chars for floating point is not in every standard library the game builds with.
    const std::string copy(text);
    // strtof sets this to the first character it did not use. For '0.5x' it points at the x, which
    // is not the end of the copy, so the text is refused.
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // The empty text needs its own test: strtof uses nothing of it, so end equals the end of the
    // copy and the value 0 would pass. The range is written as negated comparisons because 'nan'
    // parses, and each comparison with NaN is false; value < 0 || value > max would let it
    // through.
    if (copy.empty() || end != copy.c_str() + copy.size() || !(value >= 0) || !(value <= max))
        return false;
    out = value;
    return true;
}

// Reads a whole decimal number of at least min; the upper limit is that of T unless the caller
// tests further. from_chars skips no blanks and takes no plus sign, so ' 5' and '+5' fail.
template <class T>
bool ParseNumber(std::string_view text, T& out, T min) {
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Three ways to fail: no digits or a number too big for T (4294967296 for a 32-bit seed),
    // characters left over ('12x' stops at the x), or a value below min. out is written only after
    // all three, so a refused number leaves the old value in place.
    if (ec != std::errc() || ptr != text.data() + text.size() || value < min) return false;
    out = value;
    return true;
}
// The states --until-state can name. A state left out of this list is refused as unknown, even if
// ToString has a name for it.
constexpr GameState kStates[] = {GameState::GDPR,      GameState::Start, GameState::Guid,
                                 GameState::Play,      GameState::Stop,  GameState::Revive,
                                 GameState::StageClear};

// Finds a state by comparing the text with what ToString gives for each entry of kStates, so there
// is no second table of names to keep in step. The match is exact; an unknown name gives an empty
// result.
std::optional<GameState> StateNamed(std::string_view name) {
    for (GameState s : kStates) {
        if (ToString(s) == name) return s;
    }
    return std::nullopt;
}
}  // namespace

// Later options overwrite earlier ones: '--frames 10 --frames 20' runs with 20. Flags go one way
// only; once an option has set autoplay, no other option clears it.
std::optional<SimOptions> ParseSimOptions(int argc, char** argv, std::string& error) {
    SimOptions o;
    // Starts at 1 because argv[0] is by convention the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Fetches the value of the current option, or sets the error when the option is the last
        // argument. It captures i by reference, so calling it also moves the loop on.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Stepping i here keeps the loop from reading the value as an option of its own. The
            // argument is taken whatever it looks like: '--store --eu' stores '--eu' as the path
            // and does not set the flag.
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // With an unsigned T a minimum of 0 excludes nothing; '-1' fails already because
            // from_chars takes no minus sign for unsigned types.
            if (!ParseNumber<std::uint32_t>(v, o.seed, 0)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + std::string(v) +
                        "'";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // Here T is signed, so '-5' parses and is turned away by the minimum. 0 is accepted.
            if (!ParseNumber<long long>(v, o.frames, 0)) {
                error = "--frames takes a whole number of at least 0, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--store") {
            if (!value(v)) return std::nullopt;
            // Copied into a string, since v only points into argv.
            o.store = std::string(v);
        } else if (arg == "--resources") {
            if (!value(v)) return std::nullopt;
            o.resources = std::string(v);
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = std::string(v);
        } else if (arg == "--mode") {
            if (!value(v)) return std::nullopt;
            // Compared with ToString of the enum values, so the accepted words follow those names;
            // the words in the error text below do not.
            if (v == ToString(GameStageType::normall)) {
                o.mode = GameStageType::normall;
            } else if (v == ToString(GameStageType::challenge)) {
                o.mode = GameStageType::challenge;
            } else {
                error = "--mode takes normall or challenge, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--autoplay-miss") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber<int>(v, o.autoplayMiss, 1)) {
                error = "--autoplay-miss takes a whole number of at least 1, not '" +
                        std::string(v) + "'";
                return std::nullopt;
            }
            // Set only after the number was accepted; the option works without --autoplay beside
            // it.
            o.autoplay = true;
        } else if (arg == "--until-steps") {
            if (!value(v)) return std::nullopt;
            long long steps = 0;
            if (!ParseNumber<long long>(v, steps, 1)) {
                error = "--until-steps takes a whole number of at least 1, not '" + std::string(v) +
                        "'";
                return std::nullopt;
            }
            o.untilSteps = steps;
        } else if (arg == "--until-state") {
            if (!value(v)) return std::nullopt;
            // An unknown name leaves this empty, which is also how the failure is noticed on the
            // next line.
            o.untilState = StateNamed(v);
            if (!o.untilState) {
                // This list repeats kStates by hand and has to change with it.
                error =
                    "--until-state takes GDPR, Start, Guid, Play, Stop, Revive or StageClear, not "
                    "'" +
                    std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--timing") {
            o.timing = true;
        } else if (arg == "--sample") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber<long long>(v, o.sampleEvery, 1)) {
                error = "--sample takes a whole number of at least 1, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--dump-scene") {
            o.dumpScene = true;
        } else if (arg == "--online") {
            o.online = true;
        } else if (arg == "--now" || arg == "--network-skew") {
            if (!value(v)) return std::nullopt;
            // Both options write into one clock, made by whichever comes first. Without the test,
            // the second would replace the clock and lose what the first had set, so they combine
            // in either order.
            if (!o.clock) o.clock.emplace();
            const bool ok = arg == "--now" ? apps::ParseNowFlag(v, *o.clock, error)
                                           : apps::ParseNetworkSkewFlag(v, *o.clock, error);
            // No message is written here: error was handed to the helper.
            if (!ok) return std::nullopt;
        } else if (arg == "--no-sdk") {
            o.sdk = false;
        } else if (arg == "--eu") {
            o.europe = true;
        } else if (arg == "--sdk-config") {
            if (!value(v)) return std::nullopt;
            o.sdkConfig = std::string(v);
        } else if (arg == "--analytics-log") {
            if (!value(v)) return std::nullopt;
            // Unlike the other options that take a path, this one refuses an empty value. '-' gets
            // no special treatment here and is stored like a file name.
            if (v.empty()) {
                error = "--analytics-log takes a file name or '-'";
                return std::nullopt;
            }
            o.analyticsLog = std::string(v);
        } else if (arg == "--autoplay-decline") {
            o.autoplayDecline = true;
            o.autoplay = true;
        } else if (arg == "--bot-delay") {
            if (!value(v)) return std::nullopt;
            // ParseNumber only knows a lower limit, so the upper one is tested afterwards. For 61
            // the number has already been written to o.botDelay, which does no harm because o is
            // dropped with the empty return.
            if (!ParseNumber<int>(v, o.botDelay, 0) || o.botDelay > 60) {
                error =
                    "--bot-delay takes a whole number from 0 to 60, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.autoplay = true;
        } else if (arg == "--bot-noise") {
            if (!value(v)) return std::nullopt;
            if (!ParseFraction(v, o.botNoise, 100)) {
                error = "--bot-noise takes a number from 0 to 100, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.autoplay = true;
        } else if (arg == "--bot-wrong") {
            if (!value(v)) return std::nullopt;
            // A chance, so the limit is 1: '1' passes and '1.5' fails, where --bot-noise would
            // take it.
            if (!ParseFraction(v, o.botWrong, 1)) {
                error = "--bot-wrong takes a chance from 0 to 1, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.autoplay = true;
        } else if (arg == "--bot-seed") {
            if (!value(v)) return std::nullopt;
            // Leaves autoplay alone, unlike the delay, noise and wrong-way options: a seed by
            // itself does not start the bot.
            if (!ParseNumber<std::uint32_t>(v, o.botSeed, 0)) {
                error = "--bot-seed takes a whole number from 0 to 4294967295, not '" +
                        std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--until-runs") {
            if (!value(v)) return std::nullopt;
            // Parsed into a local first, so untilRuns is assigned only from an accepted number.
            int runs = 0;
            if (!ParseNumber<int>(v, runs, 1)) {
                error =
                    "--until-runs takes a whole number of at least 1, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.untilRuns = runs;
        } else if (arg == "--report") {
            o.report = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only noted; the walk goes on, so a bad option after --help still ends in an error
            // instead of the help.
            o.help = true;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    // Options are not checked against each other: '--no-sdk --eu' comes back with both settings
    // made.
    return o;
}
