// WorkerPool: plays a study's runs in worker processes, `jobs` at a time. A worker is forked
// from this process, which runs no game while it forks (at most a scene built and taken down
// before, see WarmUp), and then plays run after run in a game session of its own each, from
// a fresh profile: the pool hands it one run's index at a time on a pipe and it answers on
// another with the run's line and its costs. A session leaves nothing behind that the next
// one sees (the game takes its scene down with it, and the session starts each from the same
// seed, clock, input and stores), so a run's line never depends on which worker played it or
// what that worker played before.
//
// A worker that ends while it plays a run (a crash, a signal, an exception, a status other
// than 0) is reported with that run's workload, profile and seed, the study goes on without
// that run, and a new worker takes the old one's place for the runs still to play.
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
    int workersStarted = 0;  // processes forked, replacements included
};

struct PoolOptions {
    int jobs = 1;           // workers at once
    int runsPerWorker = 0;  // runs a worker plays before it ends and a new one is forked
                            // (0: as many as there are; 1: a process of its own for each run)
    bool progress = false;  // draw the progress bar
};

PoolResult RunPool(const std::vector<RunSpec>& runs, const Limits& limits,
                   const PoolOptions& options);

// Runs `work` in a forked process and returns what it printed on the pipe (empty, with
// `error`, when the process failed).
std::string InWorker(const std::function<std::string()>& work, std::string& error);

}  // namespace balance
