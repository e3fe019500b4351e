// ctest-label: thread
// The collection through the simulator as a process, on one SQLite profile over three
// launches: a script takes 10000 gems from the developer key, opens the collection, pages
// through every group and back, buys a ball (the show-model dialog shows it), closes the
// dialog, chooses another ball and the bought one again and goes back to the start screen;
// the next launch plays a run with that ball and the one after still has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/SimProcessSupport.h"

namespace {

const std::string kPage = "UI/Canvas/CollectPanel/Bg/Pages/Characters";

std::string Entry(int g, int i) {
    const std::string G = "(" + std::to_string(g) + ")";
    return kPage + "/AllModelList/GroupPage " + G + "/Grid " + G + "/Items " + G + "/Item (" +
           std::to_string(i) + ")";
}

class CollectionSim : public ::testing::Test {
protected:
    // A launch on the profile file with these arguments; its report.
    nlohmann::json Launch(const std::string& name, std::vector<std::string> args) {
        args.insert(args.begin(), {BALLHOP_SIM_PATH, "--seed", "3", "--store", store, "--report"});
        const std::string out = sims.File(name + ".out"), err = sims.File(name + ".err");
        const pid_t pid = simtest::Spawn(args, out, err);
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        simtest::Result r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = testproc::ReadFile(out);
        r.err = testproc::ReadFile(err);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json report = r.Report();
        EXPECT_TRUE(report.is_object()) << r.out << r.err;
        return report;
    }

    simtest::Sims sims;
    std::string store = sims.File("profile.sqlite");
};

TEST_F(CollectionSim, ABallBoughtAndChosenPlaysTheNextRunAndStaysChosen) {
    std::string script = "30 key A\n40 click UI/Canvas/StartPanel/Buttons/CollectButton\n";
    for (int k = 0; k < 4; ++k)  // round all four groups, back to the first
        script += std::to_string(120 + 10 * k) + " click " + kPage + "/NextButton\n";
    script += "170 click " + Entry(0, 2) + "\n";
    const std::string buy = sims.Write("buy.txt", script);
    script += "230 click UI/Canvas/ShowModelPanel/Bg/CloseButton\n";
    script += "240 click " + Entry(0, 0) + "\n";
    script += "250 click " + Entry(0, 2) + "\n";
    script += "260 click UI/Canvas/CollectPanel/Bg/CloseButton\n";
    const std::string flow = sims.Write("flow.txt", script);

    // Stopped on the show-model dialog (a profile of its own in memory).
    {
        const std::string kept = store;
        store = ":memory:";
        const nlohmann::json shown = Launch("shown", {"--frames", "200", "--script", buy});
        store = kept;
        EXPECT_EQ(shown["panel"], "ShowModelPanel");
        EXPECT_EQ(shown["nowBall"], nlohmann::json::array({0, 2}));
        EXPECT_EQ(shown["ownedBalls"], 2);
    }

    const nlohmann::json bought = Launch("flow", {"--frames", "330", "--script", flow});
    EXPECT_EQ(bought["panel"], "StartPanel");
    EXPECT_EQ(bought["nowBall"], nlohmann::json::array({0, 2}));
    EXPECT_EQ(bought["ownedBalls"], 2);
    const int coin = bought["coin"];
    EXPECT_LT(coin, 10000) << "the ball was paid for, once";
    EXPECT_GT(coin, 9000);

    const nlohmann::json run = Launch("run", {"--frames", "1500", "--autoplay"});
    EXPECT_GT(run["stepNum"].get<int>(), 5);
    EXPECT_EQ(run["nowBall"], nlohmann::json::array({0, 2}));

    const nlohmann::json again = Launch("again", {"--frames", "60"});
    EXPECT_EQ(again["nowBall"], nlohmann::json::array({0, 2}));
    EXPECT_EQ(again["ownedBalls"], 2);
    EXPECT_EQ(again["lanchGameNum"], 3);
}

}  // namespace
