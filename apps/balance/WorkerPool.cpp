#include "apps/balance/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace balance {

namespace {

using Clock = std::chrono::steady_clock;

// Writes all of `text` to `fd`.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        return std::string("crashed (signal ") + std::to_string(sig) + ", " + strsignal(sig) + ")";
    }
    if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
    return "ended oddly";
}

// Forks a worker that runs `work` and writes its output to a pipe; the pipe's read end, or -1.
pid_t Fork(const std::function<std::string()>& work, int& readFd) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGPIPE, SIG_DFL);
        int code = 0;
        try {
            if (!WriteAll(fds[1], work())) code = 3;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ballhop-balance: worker: %s\n", e.what());
            code = 4;
        }
        ::close(fds[1]);
        ::_exit(code);
    }
    ::close(fds[1]);
    readFd = fds[0];
    return pid;
}

void DrawProgress(std::size_t done, std::size_t total, double seconds, bool last) {
    constexpr int kWidth = 30;
    const double share = total ? static_cast<double>(done) / static_cast<double>(total) : 1;
    const int filled = static_cast<int>(share * kWidth);
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r[%s] %zu/%zu runs  %.1f runs/s  %.0f s left   %s", bar.c_str(), done,
                 total, rate, left, last ? "\n" : "");
    std::fflush(stderr);
}

// A worker of the pool, as the pool sees it.
struct Worker {
    pid_t pid = -1;
    int toFd = -1;            // the runs to play, one index a line; closed: no more
    int fromFd = -1;          // the answers
    std::string in;           // answer bytes not yet taken
    std::ptrdiff_t run = -1;  // the run it plays (-1: none)
    int played = 0;
    bool retired = false;  // told to end (it gets no more runs)

    bool Idle() const { return !retired && run < 0; }
    void Retire() {
        if (toFd >= 0) ::close(toFd);
        toFd = -1;
        retired = true;
    }
};

// The worker's side: reads run indices until the pool closes the pipe, plays each in a game
// session of its own and writes "<run> <start seconds> <report seconds> <frames> <line>".
[[noreturn]] void WorkerMain(int taskFd, int answerFd, const std::vector<RunSpec>& runs,
                             const Limits& limits, int runsPerWorker) {
    std::string pending;
    int played = 0;
    for (;;) {
        std::size_t end;
        while ((end = pending.find('\n')) == std::string::npos) {
            char buffer[256];
            const ssize_t n = ::read(taskFd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(0);  // no more runs
            pending.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t run = std::strtoull(pending.c_str(), nullptr, 10);
        pending.erase(0, end + 1);
        if (run >= runs.size()) ::_exit(5);
        RunCost cost;
        std::string line;
        try {
            line = PlayRun(runs[run], limits, cost);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ballhop-balance: worker: %s\n", e.what());
            ::_exit(4);
        }
        char head[128];
        std::snprintf(head, sizeof head, "%zu %.9f %.9f %lld ", run, cost.startSeconds,
                      cost.reportSeconds, cost.frames);
        if (!WriteAll(answerFd, head + line + "\n")) ::_exit(3);
        if (runsPerWorker > 0 && ++played >= runsPerWorker) ::_exit(0);
    }
}

// Forks a worker (pid -1 when none could be had). It keeps none of the other workers' pipe
// ends, so a worker's end is seen as the end of its own pipe.
Worker StartWorker(const std::vector<RunSpec>& runs, const Limits& limits, int runsPerWorker,
                   const std::vector<Worker>& others) {
    Worker w;
    int tasks[2], answers[2];
    if (::pipe2(tasks, O_CLOEXEC) != 0) return w;
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(tasks[0]);
        ::close(tasks[1]);
        return w;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {tasks[0], tasks[1], answers[0], answers[1]}) ::close(fd);
        return w;
    }
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        ::close(tasks[1]);
        ::close(answers[0]);
        for (const Worker& o : others)
            for (int fd : {o.toFd, o.fromFd})
                if (fd >= 0) ::close(fd);
        WorkerMain(tasks[0], answers[1], runs, limits, runsPerWorker);
    }
    ::close(tasks[0]);
    ::close(answers[1]);
    w.pid = pid;
    w.toFd = tasks[1];
    w.fromFd = answers[0];
    return w;
}

}  // namespace

std::string InWorker(const std::function<std::string()>& work, std::string& error) {
    int fd = -1;
    const pid_t pid = Fork(work, fd);
    if (pid < 0) {
        error = "cannot start a worker";
        return {};
    }
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the worker " + HowItEnded(status);
        return {};
    }
    return out;
}

PoolResult RunPool(const std::vector<RunSpec>& runs, const Limits& limits,
                   const PoolOptions& options) {
    PoolResult result;
    result.lines.resize(runs.size());
    result.costs.resize(runs.size());
    std::vector<nlohmann::json> failure(runs.size());
    std::vector<Worker> workers;
    std::size_t next = 0, done = 0;
    const std::size_t jobs = static_cast<std::size_t>(std::max(options.jobs, 1));
    const auto started = Clock::now();
    auto lastDrawn = started;
    // A worker that has died is written to no more; the write fails instead of ending the tool.
    const auto oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);

    auto fail = [&](std::size_t run, const std::string& why, bool say) {
        const RunSpec& spec = runs[run];
        failure[run] = {{"workload", ToString(spec.workload)},
                        {"profile", spec.profile.name},
                        {"variant", spec.variant},
                        {"seed", spec.seed},
                        {"why", why}};
        if (say) {
            if (options.progress) std::fputc('\n', stderr);
            std::fprintf(stderr,
                         "ballhop-balance: the worker of the %s run of profile %s%s seed %u %s; "
                         "the study goes on\n",
                         ToString(spec.workload), spec.profile.name.c_str(),
                         spec.variant.empty() ? "" : (" (" + spec.variant + ")").c_str(), spec.seed,
                         why.c_str());
        }
        ++done;
    };
    // The worker's answers so far: "<run> <start seconds> <report seconds> <frames> <line>".
    auto takeAnswers = [&](Worker& w) {
        for (std::size_t end; (end = w.in.find('\n')) != std::string::npos;) {
            const std::string answer = w.in.substr(0, end);
            w.in.erase(0, end + 1);
            std::size_t run = 0;
            RunCost cost;
            int used = 0;
            if (std::sscanf(answer.c_str(), "%zu %lf %lf %lld %n", &run, &cost.startSeconds,
                            &cost.reportSeconds, &cost.frames, &used) != 4 ||
                static_cast<std::ptrdiff_t>(run) != w.run) {
                // Not an answer to the run it was given: the worker is ended, which fails
                // that run, rather than left waiting for a run that never comes.
                ::kill(w.pid, SIGKILL);
                w.Retire();
                return;
            }
            result.lines[run] = answer.substr(static_cast<std::size_t>(used));
            result.costs[run] = cost;
            w.run = -1;
            ++done;
            if (options.runsPerWorker > 0 && ++w.played >= options.runsPerWorker) w.Retire();
        }
    };
    // The worker has ended: the run it was playing, if any, failed.
    auto reap = [&](Worker& w) {
        w.Retire();
        ::close(w.fromFd);
        w.fromFd = -1;
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (w.run >= 0) fail(static_cast<std::size_t>(w.run), HowItEnded(status), true);
        w.run = -1;
    };

    while (done < runs.size()) {
        // Every idle worker gets the next run; a new worker is started where one is missing.
        while (next < runs.size()) {
            auto idle = std::find_if(workers.begin(), workers.end(),
                                     [](const Worker& w) { return w.Idle(); });
            if (idle == workers.end()) {
                const std::size_t live = static_cast<std::size_t>(std::count_if(
                    workers.begin(), workers.end(), [](const Worker& w) { return !w.retired; }));
                if (live >= jobs) break;
                Worker w = StartWorker(runs, limits, options.runsPerWorker, workers);
                if (w.pid < 0) {
                    // No process to be had now: wait for one to end, or give up on this run.
                    if (!workers.empty()) break;
                    fail(next++, "could not start a worker", false);
                    continue;
                }
                ++result.workersStarted;
                workers.push_back(w);
                idle = workers.end() - 1;
            }
            idle->run = static_cast<std::ptrdiff_t>(next);
            // A worker that cannot be written to has ended: its end fails the run.
            WriteAll(idle->toFd, std::to_string(next) + "\n");
            ++next;
        }
        // No runs are left to give: the idle workers are told to end.
        if (next >= runs.size())
            for (Worker& w : workers)
                if (w.Idle()) w.Retire();
        if (workers.empty()) continue;

        std::vector<pollfd> fds;
        for (const Worker& w : workers) fds.push_back({w.fromFd, POLLIN, 0});
        const int ready = ::poll(fds.data(), fds.size(), 200);
        if (ready < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[i];
            char buffer[8192];
            const ssize_t n = ::read(w.fromFd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                w.in.append(buffer, static_cast<std::size_t>(n));
                takeAnswers(w);
                continue;
            }
            reap(w);
        }
        std::erase_if(workers, [](const Worker& w) { return w.fromFd < 0; });
        const auto now = Clock::now();
        if (options.progress && now - lastDrawn > std::chrono::milliseconds(200)) {
            DrawProgress(done, runs.size(), std::chrono::duration<double>(now - started).count(),
                         false);
            lastDrawn = now;
        }
    }
    for (Worker& w : workers) reap(w);
    std::signal(SIGPIPE, oldPipeHandler);
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (options.progress) DrawProgress(done, runs.size(), result.wallSeconds, true);
    for (const auto& f : failure)
        if (!f.is_null()) result.failures.push_back(f);
    return result;
}

}  // namespace balance
