// The balancing tool's profiles and statistics, in-process: a profile document read or
// refused with a reason, profile names picked, each profile's draws fixed by its seed, and
// the bootstrap interval of a median change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/balance/Profiles.h"
#include "apps/balance/Summary.h"

namespace {

using balance::ParseProfiles;
using balance::PickProfiles;

TEST(BalanceProfiles, ADocumentAddsProfilesAndLeftOutFieldsTakeTheCasualOnes) {
    std::string error;
    const auto profiles = ParseProfiles(
        R"({"profiles": [{"name": "tired", "reactionFrames": 20, "wrongMove": 0.1,
                          "watchVideos": false, "seed": 9},
                         {"name": "steady", "noise": 0}]})",
        error);
    // ASSERT stops the test here, because the lines below dereference the result; the parser's
    // reason is printed on failure.
    ASSERT_TRUE(profiles) << error;
    ASSERT_EQ(profiles->size(), 2u);
    const balance::Profile& tired = (*profiles)[0];
    EXPECT_EQ(tired.reactionFrames, 20);
    EXPECT_FLOAT_EQ(tired.wrongMove, 0.1f);
    EXPECT_FALSE(tired.watchVideos);
    EXPECT_EQ(tired.seed, 9u);
    // The fallback values are read from the built-in list by position, so this check depends on
    // the casual profile staying at index 1.
    const balance::Profile& casual = balance::BuiltInProfiles()[1];
    EXPECT_FLOAT_EQ(tired.noise, casual.noise);
    EXPECT_EQ((*profiles)[1].reactionFrames, casual.reactionFrames);
    // A field written as 0 is kept as 0 and must not be mistaken for one that was left out, which
    // would take the casual noise.
    EXPECT_FLOAT_EQ((*profiles)[1].noise, 0.0f);

    // The pick draws on the built-in profiles and the document's together. A name given twice
    // counts once, at its first place, so three names yield two profiles in the order asked.
    const auto picked = PickProfiles("expert,tired,expert", *profiles, error);
    ASSERT_TRUE(picked) << error;
    ASSERT_EQ(picked->size(), 2u);
    EXPECT_EQ((*picked)[0].name, "expert");
    EXPECT_EQ((*picked)[1].name, "tired");
}

TEST(BalanceProfiles, AMalformedDocumentIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* text;
        // Only this fragment is searched for, so the rest of the message can be reworded without
        // failing the row.
        const char* said;  // a part of the error
    };
    const Case cases[] = {
        {"{\"profiles\": [", "not JSON"},
        {"[]", "{\"profiles\""},
        {"{\"profiles\": {}}", "{\"profiles\""},
        {"{\"profiles\": [3]}", "not an object"},
        {"{\"profiles\": [{\"noise\": 0.1}]}", "no \"name\""},
        {"{\"profiles\": [{\"name\": \"\"}]}", "\"name\""},
        {"{\"profiles\": [{\"name\": \"a,b\"}]}", "commas"},
        {"{\"profiles\": [{\"name\": \"novice\"}]}", "taken"},
        {"{\"profiles\": [{\"name\": \"x\"}, {\"name\": \"x\"}]}", "taken"},
        {"{\"profiles\": [{\"name\": \"x\", \"reactionFrames\": 61}]}", "reactionFrames"},
        {"{\"profiles\": [{\"name\": \"x\", \"reactionFrames\": 1.5}]}", "reactionFrames"},
        {"{\"profiles\": [{\"name\": \"x\", \"noise\": -0.1}]}", "noise"},
        {"{\"profiles\": [{\"name\": \"x\", \"noise\": \"much\"}]}", "noise"},
        {"{\"profiles\": [{\"name\": \"x\", \"wrongMove\": 1.5}]}", "wrongMove"},
        {"{\"profiles\": [{\"name\": \"x\", \"watchVideos\": 1}]}", "watchVideos"},
        {"{\"profiles\": [{\"name\": \"x\", \"seed\": -1}]}", "seed"},
        {"{\"profiles\": [{\"name\": \"x\", \"reaction\": 3}]}", "not a profile field"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a message left by an earlier row cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(ParseProfiles(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.text << " said: " << error;
    }
}

TEST(BalanceProfiles, AnUnknownOrEmptyListOfNamesIsRefused) {
    std::string error;
    // One unknown name refuses the whole list, even though novice before it is a known one.
    EXPECT_FALSE(PickProfiles("novice,wizard", {}, error));
    EXPECT_NE(error.find("unknown profile 'wizard'"), std::string::npos) << error;
    EXPECT_NE(error.find("expert"), std::string::npos) << "the known ones are listed: " << error;
    // A lone comma holds no name at all, and that is refused too rather than giving an empty pick.
    EXPECT_FALSE(PickProfiles(",", {}, error));
}

TEST(BalanceProfiles, TheBotsSeedComesFromTheProfileAndTheRun) {
    const balance::Profile& novice = balance::BuiltInProfiles()[0];
    const balance::Profile& casual = balance::BuiltInProfiles()[1];
    // Two separate calls must agree: the seed may depend only on the profile and the run number,
    // not on a count of calls.
    EXPECT_EQ(novice.SkillFor(5).seed, novice.SkillFor(5).seed);
    EXPECT_NE(novice.SkillFor(5).seed, novice.SkillFor(6).seed);
    EXPECT_NE(novice.SkillFor(5).seed, casual.SkillFor(5).seed);
    EXPECT_TRUE(novice.SkillFor(5).Active());
}

TEST(BalanceStatistics, TheBootstrapIntervalHoldsTheChangeAndNarrowsWithMoreRuns) {
    EXPECT_DOUBLE_EQ(balance::Median({}), 0);
    EXPECT_DOUBLE_EQ(balance::Median({3, 1, 2}), 2);
    // With an even count the two middle values are averaged: sorted, 1 2 3 4 gives (2 + 3) / 2.
    // The inputs are out of order, so sorting is checked as well.
    EXPECT_DOUBLE_EQ(balance::Median({4, 1, 2, 3}), 2.5);

    // Runs of B are 10 steps shorter than A's, with a spread.
    auto make = [](int n, std::vector<double>& a, std::vector<double>& b) {
        for (int i = 0; i < n; ++i) {
            // 37 and 60 share no factor, so 60 runs in a row hit every value from 50 to 109 once,
            // in scattered order: 50, 87, 64 and so on.
            const double steps = 50 + (i * 37) % 60;
            a.push_back(steps);
            // The last term cycles from -2 to 2, so each B run is 8 to 12 steps shorter than its A
            // run: 50 becomes 38, 87 becomes 76.
            b.push_back(steps - 10 + (i % 5) - 2);
        }
    };
    std::vector<double> a, b, bigA, bigB;
    make(40, a, b);
    make(400, bigA, bigB);
    const auto [lo, hi] = balance::BootstrapMedianChange(a, b, 1000, 7);
    // The 0.01 of slack lets a bound that falls exactly on -10 pass these strict comparisons.
    EXPECT_LT(lo, -10 + 0.01);
    EXPECT_GT(hi, -10 - 0.01);
    EXPECT_LT(hi, 0) << "a change of 10 steps in 40 runs is told from none";
    const auto [bigLo, bigHi] = balance::BootstrapMedianChange(bigA, bigB, 1000, 7);
    EXPECT_LT(bigHi - bigLo, hi - lo);
    // The same draws give the same interval.
    EXPECT_EQ(balance::BootstrapMedianChange(a, b, 1000, 7), std::make_pair(lo, hi));
}

}  // namespace
