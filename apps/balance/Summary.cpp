/*
 * Boils the run lines of a study down to one JSON document. Summarise groups pointers to the lines
 * by variant, workload and profile, then hands each group to the summary function for its
 * workload. Those functions pull one column at a time out of the runs and feed it to the small
 * statistics helpers. With exactly two variants it also pairs endless runs by seed and puts a
 * bootstrap interval on the change in median length.
 */
#include "apps/balance/Summary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace balance {

namespace {

using nlohmann::json;

// Rounds a figure for the summary: enough digits for any plot, and no noise of the last bits.
double Round(double v, int digits = 4) {
    // With 4 digits, 0.123456 becomes 1234.56, then 1235, then 0.1235. Halves round away from
    // zero.
    const double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}

// Interpolates between the two sorted values around position q * (n - 1); q must lie from 0 to 1.
// For 10, 20, 30, 40 and q = 0.25 the position is 0.75, which gives 10 + 10 * 0.75 = 17.5. The cap
// on `hi` keeps q = 1 inside the array.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(at));
    const std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (at - static_cast<double>(lo));
}

// One entry per run, in the order of the runs. A run without the field counts as 0 and is not
// skipped, so it still weighs on medians and means.
std::vector<double> Field(const std::vector<const json*>& runs, const char* name) {
    std::vector<double> out;
    for (const json* r : runs) out.push_back(r->value(name, 0.0));
    return out;
}

double Sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

// The share of runs still alive after each number of steps, at up to 120 points from 0 to the
// longest run.
json Survival(const std::vector<double>& steps) {
    json curve = {{"steps", json::array()}, {"alive", json::array()}};
    if (steps.empty()) return curve;
    const double longest = *std::max_element(steps.begin(), steps.end());
    const int points = 120;
    // The stride is a whole number of steps, at least 1: a longest run of 300 gives 300 / 120 =
    // 2.5, rounded up to 3. The loop goes one stride past the longest run, so the curve ends at 0.
    const double stride = std::max(1.0, std::ceil(longest / points));
    for (double s = 0; s <= longest + stride; s += stride) {
        // A run that ended at exactly s steps still counts as alive at s, so the curve starts at
        // 1.
        const auto alive =
            std::count_if(steps.begin(), steps.end(), [s](double x) { return x >= s; });
        curve["steps"].push_back(s);
        curve["alive"].push_back(
            Round(static_cast<double>(alive) / static_cast<double>(steps.size())));
    }
    return curve;
}

// Deaths counted against the speed they came at, in bins of 0.05 steps a second.
json DeathsBySpeed(const std::vector<const json*>& runs) {
    // Keyed by whole bin number, so nearby speeds meet in one bin with no comparing of doubles,
    // and the map yields the bins in rising order. Bins without deaths are left out.
    std::map<long, int> bins;
    for (const json* r : runs) {
        if (!r->contains("deathSpeeds")) continue;
        // Rounding to the nearest bin centres each on a multiple of 0.05: a death at 1.12 gives
        // 22.4, so bin 22, reported as 1.1.
        for (const auto& v : (*r)["deathSpeeds"]) bins[std::lround(v.get<double>() / 0.05)]++;
    }
    json out = {{"speed", json::array()}, {"deaths", json::array()}};
    for (const auto& [bin, n] : bins) {
        out["speed"].push_back(Round(static_cast<double>(bin) * 0.05, 2));
        out["deaths"].push_back(n);
    }
    return out;
}

json EndlessSummary(const std::vector<const json*>& runs, const json& prices) {
    const std::vector<double> steps = Field(runs, "steps");
    const std::vector<double> time = Field(runs, "time");
    const double hours = Sum(time) / 3600.0;
    // Divides the group's total by its total hours and does not average the runs' own rates, so
    // long runs weigh more. One gem in 0.1 hours and 30 in 0.9 hours make 31 an hour. No playing
    // time gives 0.
    auto perHour = [&](const char* f) {
        return hours > 0 ? Round(Sum(Field(runs, f)) / hours, 2) : 0.0;
    };
    json out;
    out["runs"] = runs.size();
    out["medianSteps"] = Median(steps);
    out["p25Steps"] = Round(Quantile(steps, 0.25), 2);
    out["p75Steps"] = Round(Quantile(steps, 0.75), 2);
    out["medianScore"] = Median(Field(runs, "score"));
    out["medianMinutes"] = Round(Median(time) / 60.0, 3);
    // The floor of 1 keeps an empty group from dividing by zero; its mean is then 0.
    out["meanDeaths"] = Round(Sum(Field(runs, "deaths")) / std::max<double>(1, runs.size()), 3);
    out["meanRevives"] = Round(Sum(Field(runs, "revives")) / std::max<double>(1, runs.size()), 3);
    out["medianStage"] = Median(Field(runs, "stage"));
    out["capped"] = std::count_if(runs.begin(), runs.end(),
                                  [](const json* r) { return r->value("capped", false); });
    out["hoursPlayed"] = Round(hours, 4);
    const double gemsPerHour = perHour("gems");
    out["gemsPerHour"] = gemsPerHour;
    out["interstitialsPerHour"] = perHour("interstitials");
    out["rewardedPerHour"] = perHour("rewarded");
    // Hours of play per price, in the order of `prices`: 500 gems at 40 an hour take 12.5. A value
    // of -1 marks a price that cannot be reached because the rate, already rounded to 2 digits, is
    // 0.
    json afford = json::array();
    for (const auto& p : prices)
        afford.push_back(gemsPerHour > 0 ? Round(p.get<double>() / gemsPerHour, 3) : -1.0);
    out["hoursToAfford"] = afford;
    out["survival"] = Survival(steps);
    out["deathsBySpeed"] = DeathsBySpeed(runs);
    return out;
}

// A run's "level" is used as the number of levels it cleared: a run with 3 cleared indices 0 to 2
// and stopped at index 3.
json ChallengeSummary(const std::vector<const json*>& runs, int levels) {
    json out;
    out["runs"] = runs.size();
    const std::vector<double> cleared = Field(runs, "level");
    out["medianCleared"] = Median(cleared);
    const std::vector<double> time = Field(runs, "time");
    const double hours = Sum(time) / 3600.0;
    out["hoursPlayed"] = Round(hours, 4);
    out["interstitialsPerHour"] =
        hours > 0 ? Round(Sum(Field(runs, "interstitials")) / hours, 2) : 0.0;
    out["rewardedPerHour"] = hours > 0 ? Round(Sum(Field(runs, "rewarded")) / hours, 2) : 0.0;
    out["gemsPerHour"] = hours > 0 ? Round(Sum(Field(runs, "gems")) / hours, 2) : 0.0;
    // One row for each level up to the one where the furthest run stopped, hence the + 1, but no
    // more than `levels` and at least one. If the best run cleared 3, there are 4 rows, or 3 when
    // only 3 levels exist.
    int deepest = 0;
    for (double c : cleared) deepest = std::max(deepest, static_cast<int>(c) + 1);
    deepest = std::min(std::max(deepest, 1), std::max(levels, 1));
    // A run stopped by the frame cap at a level neither cleared nor failed it: it counts for
    // the levels before and no further (as a survival curve takes a run that was cut short),
    // so the clear rate of level i + 1 is the share of players who clear it and every level
    // before it.
    json clearRate = json::array(), attempts = json::array();
    // A running product of each level's clear rate among the runs that count there. Say four runs
    // clear 2, 1, 1 and 0 levels, and one of those with 1 stopped on "frames", the others on
    // "cap". Level 0 gives 3/4 = 0.75, level 1 gives 1/2 and so 0.375, and level 2 gives 0/1 and
    // so 0.
    double share = 1;
    for (int level = 0; level < deepest; ++level) {
        int clearedIt = 0, tried = 0, tries = 0;
        for (const json* r : runs) {
            const int reached = r->value("level", 0);
            if (reached > level) {
                ++clearedIt;
                ++tried;
                // Entry i holds the attempts at level i, and a run that cleared any level must
                // carry the array. If it is too short, the run adds no tries but still counts as a
                // clear.
                const auto& a = (*r)["attempts"];
                if (static_cast<int>(a.size()) > level)
                    tries += a[static_cast<std::size_t>(level)].get<int>();
            } else if (reached == level && r->value("stop", "") == "cap") {
                // Only a run stopped by "cap" counts as a failure at this level. One with another
                // stop, such as "frames", changes neither count.
                ++tried;
            }
        }
        // When no run counts at this level, the share stays as it was at the level before.
        if (tried > 0) share *= static_cast<double>(clearedIt) / tried;
        clearRate.push_back(Round(share));
        // Null says that nobody cleared the level, so there is no mean to give; a 0 would read as
        // a figure.
        attempts.push_back(clearedIt ? json(Round(static_cast<double>(tries) / clearedIt, 3))
                                     : json(nullptr));
    }
    out["clearRate"] = clearRate;       // share of players who clear level i + 1 (and those before)
    out["attemptsToClear"] = attempts;  // mean attempts at level i + 1 of the runs that cleared it
    out["stoppedByFrames"] = std::count_if(
        runs.begin(), runs.end(), [](const json* r) { return r->value("stop", "") == "frames"; });
    return out;
}

json FirstDaysSummary(const std::vector<const json*>& runs) {
    json out;
    out["runs"] = runs.size();
    // Read from the first run alone, so it describes the group only when its runs agree.
    out["nowGiven"] = !runs.empty() && runs.front()->value("nowGiven", false);
    // Day, then field name, then the sum and the number of values added. The count is kept per
    // field, so the mean covers just the entries that carry it: 60 gems over 3 of 5 runs give 20,
    // not 12.
    std::map<int, std::map<std::string, std::pair<double, int>>> days;
    for (const json* r : runs) {
        for (const auto& d : (*r)["days"]) {
            auto& fields = days[d.value("day", 0)];
            for (const auto& [key, value] : d.items()) {
                if (value.is_number() && key != "day") {
                    fields[key].first += value.get<double>();
                    fields[key].second += 1;
                } else if (value.is_array() && key.rfind("owned", 0) == 0) {
                    // An array whose name starts with "owned" is averaged by its length, that is,
                    // by how many items it lists.
                    fields[key].first += static_cast<double>(value.size());
                    fields[key].second += 1;
                }
            }
        }
    }
    json perDay = json::array();
    for (const auto& [day, fields] : days) {
        json d = {{"day", day}};
        // The count cannot be 0, because a field enters the map together with its first value.
        for (const auto& [key, sum] : fields) d[key] = Round(sum.first / sum.second, 3);
        perDay.push_back(d);
    }
    out["meanPerDay"] = perDay;
    return out;
}

}  // namespace

// Sorts its own copy. Summarise relies on that: it takes the medians of the paired vectors before
// the bootstrap, which needs their order intact.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Pairs go by index, and the tail of a longer vector is ignored. Without pairs or resamples the
// interval is {0, 0}.
std::pair<double, double> BootstrapMedianChange(const std::vector<double>& a,
                                                const std::vector<double>& b, int resamples,
                                                std::uint32_t seed) {
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0 || resamples < 1) return {0, 0};
    std::mt19937 random(seed);
    std::vector<double> changes, ra(n), rb(n);
    changes.reserve(static_cast<std::size_t>(resamples));
    for (int i = 0; i < resamples; ++i) {
        for (std::size_t k = 0; k < n; ++k) {
            // One pick serves both sides, which keeps each pair together. The generator's raw
            // output is fixed by the C++ standard, unlike that of the library's distributions, so
            // a seed gives the same picks with any standard library.
            const std::size_t pick = random() % n;
            ra[k] = a[pick];
            rb[k] = b[pick];
        }
        changes.push_back(Median(rb) - Median(ra));
    }
    // The middle 95% of the resampled changes: for 2000 of them the lower end sits at position
    // 0.025 * 1999 = 49.975 of the sorted list.
    return {Quantile(changes, 0.025), Quantile(changes, 0.975)};
}

json Summarise(const json& study, const std::vector<json>& lines,
               const std::vector<json>& failures) {
    json out;
    out["study"] = study;
    const json variants = study["variants"];
    // Holds pointers into `lines`, not copies, so that vector must stay unchanged while the index
    // is in use.
    std::map<std::string, std::map<std::string, std::map<std::string, std::vector<const json*>>>>
        by;
    for (const json& l : lines)
        by[l.value("variant", "")][l.value("workload", "")][l.value("profile", "")].push_back(&l);

    json results = json::object();
    for (const auto& variant : variants) {
        const std::string v = variant["name"];
        json forVariant = json::object();
        for (const auto& workload : study["workloads"]) {
            const std::string w = workload;
            json forWorkload = json::object();
            for (const auto& profile : study["profiles"]) {
                const std::string p = profile["name"];
                // A combination without run lines gets an empty group here, so it still appears in
                // the results, with 0 runs.
                const auto& runs = by[v][w][p];
                if (w == "endless")
                    forWorkload[p] = EndlessSummary(runs, variant["ballPrices"]);
                else if (w == "challenge")
                    forWorkload[p] = ChallengeSummary(runs, variant.value("challengeLevels", 0));
                else
                    forWorkload[p] = FirstDaysSummary(runs);
            }
            forVariant[w] = forWorkload;
        }
        // A variant with an empty name is reported under "-", so the key is never blank.
        results[v.empty() ? "-" : v] = forVariant;
    }
    out["results"] = results;

    if (variants.size() == 2) {
        // The same seeds over both documents: the change in median run length, paired.
        json compare = json::object();
        int index = 0;
        for (const auto& profile : study["profiles"]) {
            const std::string p = profile["name"];
            // Keyed by seed, so pairing does not depend on the order of the lines. If a seed
            // occurs twice for a profile, the later line wins.
            std::map<std::uint32_t, double> a, b;
            for (const json* r : by["A"]["endless"][p])
                a[r->value("seed", 0u)] = r->value("steps", 0.0);
            for (const json* r : by["B"]["endless"][p])
                b[r->value("seed", 0u)] = r->value("steps", 0.0);
            std::vector<double> pa, pb;
            // Only seeds found on both sides form a pair: seeds 1, 2, 3 against 2, 3, 4 leave 2
            // and 3. A run missing on one side thus drops its partner too.
            for (const auto& [seed, steps] : a) {
                if (auto it = b.find(seed); it != b.end()) {
                    pa.push_back(steps);
                    pb.push_back(it->second);
                }
            }
            const double ma = Median(pa), mb = Median(pb);
            // Each profile resamples from its own seed, set by its position in the study, so
            // reordering the profiles can shift the intervals slightly.
            const auto [lo, hi] =
                BootstrapMedianChange(pa, pb, 2000, 2026u + static_cast<std::uint32_t>(index++));
            // The change is the difference of the two medians, not the median of the pairs'
            // differences. Medians of 200 and 230 give a change of 30 and a share of 0.15; the
            // share is 0 when A's median is 0.
            compare[p] = {{"pairs", pa.size()},
                          {"medianStepsA", ma},
                          {"medianStepsB", mb},
                          {"change", mb - ma},
                          {"changeShare", ma > 0 ? Round((mb - ma) / ma) : 0.0},
                          {"interval95", {Round(lo, 3), Round(hi, 3)}}};
        }
        out["compare"] = compare;
    }
    out["failures"] = failures;
    return out;
}

}  // namespace balance
