// WorkerPool: plays a study's runs in worker processes, `jobs` at a time. Each run is a
// process forked from this one, which runs no game while it forks (at most a scene built and
// taken down before, see WarmUp), so the game's one scene per process holds and a run's line
// never depends on which worker played it or what it played before. A worker writes its run's line on a pipe, then one line of its costs, and exits; a
// worker that ends any other way (a crash, a signal, a status other than 0) is reported with
// its run's workload, profile and seed, and the study goes on without that run.
//
// On a terminal a progress bar is drawn on standard error (runs done, runs a second, time
// left); elsewhere the pool is quiet.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/balance/Workloads.h"

namespace balance {

struct PoolResult {
    std::vector<std::string> lines;  // one per run, in the order of the runs ("" if it failed)
    // One record per run that failed, in run order: workload, profile, variant, seed, why.
    std::vector<nlohmann::json> failures;
    std::vector<RunCost> costs;  // per run (zero for failed runs)
    double wallSeconds = 0;
};

PoolResult RunPool(const std::vector<RunSpec>& runs, const Limits& limits, int jobs, bool progress);

// Runs `work` in a forked process and returns what it printed on the pipe (empty, with
// `error`, when the process failed).
std::string InWorker(const std::function<std::string()>& work, std::string& error);

}  // namespace balance
