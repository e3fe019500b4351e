// Summary: what a study's run lines say, per profile (and per document in a comparison), as
// one JSON document the plots and a designer read: medians and spreads of the endless runs,
// their survival curve (the share of runs still alive after each number of steps) and where
// the deaths came against the speed, the challenge levels' clear rate and attempts, gems,
// interstitials and rewarded videos per hour of play, the hours of play each ball costs, the
// first days launch by launch, and in a comparison the change in median run length with its
// bootstrap interval.
//
// It is a function of the study and the run lines only, in their order: the same runs give the
// same bytes however many workers or machines played them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace balance {

// The median of the values (0 for none); the mean of the middle two for an even count.
double Median(std::vector<double> values);

// A 95% bootstrap interval of median(b) - median(a) over pairs (a[i], b[i]) resampled together
// (the same seeds were played on both), from a generator of this seed.
std::pair<double, double> BootstrapMedianChange(const std::vector<double>& a,
                                                const std::vector<double>& b, int resamples,
                                                std::uint32_t seed);

// The summary of a study. `study` says what was run (profiles, workloads, seeds, the stage
// boundaries and ball prices of each document); `lines` are the run lines, parsed.
nlohmann::json Summarise(const nlohmann::json& study, const std::vector<nlohmann::json>& lines,
                         const std::vector<nlohmann::json>& failures);

}  // namespace balance
