// Start-up of the programs as a player meets it: a fresh process from its start to its first
// frame (`--frames 1`), each iteration one whole run, beside an empty process for the cost of
// starting any process at all. The simulator's start (`ballhop-sim --frames 1 --store
// :memory:`) should stay within 100 ms and the desktop app's first frame (`ballhop --frames 1`,
// window and GL set-up included) within 150 ms, both less the empty process. The desktop run
// needs a display (DISPLAY); without one it is skipped. The programs are the ones built beside
// this benchmark. Counters: the child processes' own CPU time per run (user + system).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The folder this benchmark runs from, where the programs are built.
std::filesystem::path BinFolder() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

double ChildrenCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_CHILDREN, &use);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Runs the command to its end, its output thrown away; false when it cannot start or fails.
bool Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Starts(benchmark::State& state, const std::vector<std::string>& command) {
    if (!std::filesystem::exists(command.front())) {
        state.SkipWithError(("not built: " + command.front()).c_str());
        return;
    }
    const double cpuBefore = ChildrenCpuSeconds();
    for (auto _ : state) {
        if (!Run(command)) {
            state.SkipWithError(("failed: " + command.front()).c_str());
            return;
        }
    }
    state.counters["cpu_ms"] = benchmark::Counter((ChildrenCpuSeconds() - cpuBefore) * 1000,
                                                  benchmark::Counter::kAvgIterations);
}

void BM_StartEmptyProcess(benchmark::State& state) {
    Starts(state, {"/bin/true"});
}

void BM_StartSim(benchmark::State& state) {
    Starts(state, {(BinFolder() / "ballhop-sim").string(), "--frames", "1", "--store", ":memory:"});
}

void BM_StartDesktop(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (DISPLAY is not set)");
        return;
    }
    Starts(state, {(BinFolder() / "ballhop").string(), "--frames", "1", "--store",
                   ":memory:", "--mute", "--offline"});
}

}  // namespace

BENCHMARK(BM_StartEmptyProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartSim)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartDesktop)->Unit(benchmark::kMillisecond)->UseRealTime();
