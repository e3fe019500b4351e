// The simulator as a real process for tests: ballhop-sim started with posix_spawn, its
// standard output and error caught in files of a scratch folder, several runs at once when a
// test wants them side by side (long runs go in parallel), and the one-line JSON report read
// back.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace simtest {

// Starts a program (args[0]) with its standard output and error going to these files; the
// process id, or -1 (with a test failure) when it cannot start.
inline pid_t Spawn(const std::vector<std::string>& args, const std::string& outPath,
                   const std::string& errPath) {
    const pid_t pid = testproc::Spawn(args, {}, outPath, errPath);
    EXPECT_GE(pid, 0) << "cannot start " << args[0];
    return pid;
}

struct Result {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out, err;
    // The report: --report prints exactly one JSON line; anything else is a discarded value.
    nlohmann::json Report() const {
        if (std::count(out.begin(), out.end(), '\n') != 1)
            return nlohmann::json::value_t::discarded;
        return nlohmann::json::parse(out, nullptr, false);
    }
};

class Sims {
public:
    Sims() : dir(testproc::MakeTempDir("autoplay")) {}
    ~Sims() {
        for (auto& [n, pid] : running) {
            int status = 0;
            if (pid > 0) ::waitpid(pid, &status, 0);
        }
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    Sims(const Sims&) = delete;
    Sims& operator=(const Sims&) = delete;

    // Starts a run named `name`; Wait collects it. Every run keeps its profile in memory.
    void Start(const std::string& name, std::vector<std::string> args) {
        args.insert(args.begin(), {BALLHOP_SIM_PATH, "--store", ":memory:"});
        running.push_back({name, Spawn(std::move(args), Path(name + ".out"), Path(name + ".err"))});
    }

    Result Wait(const std::string& name) {
        Result r;
        for (auto& [n, pid] : running) {
            if (n != name || pid < 0) continue;
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = -1;
            if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
            r.out = testproc::ReadFile(Path(name + ".out"));
            r.err = testproc::ReadFile(Path(name + ".err"));
        }
        return r;
    }

    Result Run(const std::string& name, std::vector<std::string> args) {
        Start(name, std::move(args));
        return Wait(name);
    }

    // A file of the scratch folder with this text (scripts).
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << text;
        return Path(name);
    }

    // A path in the scratch folder (a store file, say); nothing is made there.
    std::string File(const std::string& name) const { return Path(name); }

private:
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
    std::vector<std::pair<std::string, pid_t>> running;
};

}  // namespace simtest
