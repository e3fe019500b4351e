// ctest-label: thread
// The simulator with the SDK stand-in, as a process: the bot's long run pays revives by
// videos and sees interstitials by the policy, and the same command gives the same report;
// --autoplay-decline declines every offer; --no-sdk is the game as it was without the SDK (no
// offer, no ad, no event); a bad configuration document is a log line and the defaults; an
// unreadable --sdk-config is a usage error; --analytics-log writes the events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/apps/SimProcessSupport.h"

namespace {

const std::vector<std::string> kLongRun = {"--autoplay", "--autoplay-miss", "40",     "--seed",
                                           "7",          "--frames",        "108000", "--report"};

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(SimWithSdk, TheBotsLongRunPaysRevivesByVideosAndShowsInterstitialsTheSameEachTime) {
    simtest::Sims sims;
    sims.Start("a", kLongRun);
    sims.Start("b", kLongRun);
    sims.Start("decline", With(kLongRun, {"--autoplay-decline"}));
    sims.Start("nosdk", With(kLongRun, {"--no-sdk"}));
    const simtest::Result a = sims.Wait("a"), b = sims.Wait("b");
    const simtest::Result decline = sims.Wait("decline"), nosdk = sims.Wait("nosdk");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const nlohmann::json r = a.Report();
    ASSERT_TRUE(r.is_object()) << a.out;
    EXPECT_EQ(a.out, b.out) << "the same command, the same report";

    EXPECT_EQ(r["adsReady"], true);
    EXPECT_GT(r["deaths"].get<int>(), 0);
    EXPECT_GT(r["rewardedShown"].get<int>(), 0);
    EXPECT_GT(r["rewardedPaid"].get<int>(), 0) << "revives paid by videos watched to the end";
    EXPECT_EQ(r["rewardedClosed"], 0) << "the bot never closes a video early";
    EXPECT_GT(r["interstitialsShown"].get<int>(), 0);
    EXPECT_EQ(r["interstitialsShown"].get<int>(),
              r["gameOverInterstitialShown"].get<int>() + r["levelInterstitialShown"].get<int>())
        << "every interstitial the policy asked for and found loaded is on screen";
    EXPECT_GT(r["analyticsEvents"].get<int>(), 0);
    EXPECT_EQ(r["playerAge"], 18) << "outside the EU consent passes by itself";

    ASSERT_EQ(decline.exitCode, 0) << decline.err;
    const nlohmann::json d = decline.Report();
    ASSERT_TRUE(d.is_object()) << decline.out;
    EXPECT_GT(d["deaths"].get<int>(), 0);
    EXPECT_EQ(d["rewardedPlayed"], 0) << "every offer declined";
    EXPECT_EQ(d["rewardedShown"], 0);
    EXPECT_EQ(d["rewardedPaid"], 0);

    ASSERT_EQ(nosdk.exitCode, 0) << nosdk.err;
    const nlohmann::json n = nosdk.Report();
    ASSERT_TRUE(n.is_object()) << nosdk.out;
    EXPECT_EQ(n["adsReady"], false);
    EXPECT_GT(n["deaths"].get<int>(), 0);
    for (const char* none : {"advertisementShowNum", "buyReviveShowNum", "rewardedPlayed",
                             "rewardedShown", "interstitialsShown", "analyticsEvents",
                             "gameOverInterstitialShown", "levelInterstitialShown"})
        EXPECT_EQ(n[none], 0) << none;
    EXPECT_EQ(n["bannerShown"], false);
}

// Without the SDK the endless game runs its deaths straight to the game-over screen.
TEST(SimWithSdk, WithoutTheSdkEveryEndlessDeathGoesToTheGameOverScreen) {
    simtest::Sims sims;
    const simtest::Result r =
        sims.Run("nosdk", {"--no-sdk", "--autoplay-miss", "3", "--mode", "normall", "--seed", "5",
                           "--frames", "20000", "--report"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json n = r.Report();
    ASSERT_TRUE(n.is_object()) << r.out;
    EXPECT_GT(n["deaths"].get<int>(), 2);
    EXPECT_EQ(n["advertisementShowNum"], 0);
    EXPECT_EQ(n["gameOverNum"], n["deaths"]) << "no revive offer between a death and game over";
}

TEST(SimWithSdk, ConfigurationAndAnalyticsLogFromTheCommandLine) {
    simtest::Sims sims;
    // A document with one bad field: the run goes on with that field's default.
    const std::string config = sims.Write("sdk.json", R"({"fillRate": "all", "loadSeconds": 1})");
    const std::string log = sims.File("events.jsonl");
    const simtest::Result r = sims.Run("cfg", {"--sdk-config", config, "--analytics-log", log,
                                               "--seed", "3", "--frames", "300", "--report"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("'fillRate'"), std::string::npos) << r.err;
    const nlohmann::json report = r.Report();
    ASSERT_TRUE(report.is_object()) << r.out;

    std::ifstream in(log);
    int lines = 0;
    bool launch = false;
    for (std::string line; std::getline(in, line); ++lines) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(e.is_object()) << line;
        ASSERT_TRUE(e.contains("t") && e.contains("method") && e.contains("params")) << line;
        if (e["params"].value("name_s", "") == "0058 Lanch Game") {
            launch = true;
            EXPECT_EQ(e["method"], "logEventThenFlushBeforeAgree");
            EXPECT_EQ(e["kind"], 67262581);
        }
    }
    EXPECT_TRUE(launch);
    EXPECT_GT(lines, report["analyticsEvents"].get<int>()) << "events plus the consent calls";

    // "-": the events on standard output, before the report.
    const simtest::Result out =
        sims.Run("stdout", {"--analytics-log", "-", "--seed", "3", "--frames", "60"});
    ASSERT_EQ(out.exitCode, 0) << out.err;
    EXPECT_NE(out.out.find("\"method\": \"logEventThenFlushBeforeAgree\""), std::string::npos)
        << out.out;

    const simtest::Result bad =
        sims.Run("bad", {"--sdk-config", sims.File("nowhere.json"), "--frames", "5"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("cannot read the SDK configuration"), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.out.empty());
}

}  // namespace
