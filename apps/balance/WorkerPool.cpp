#include "apps/balance/WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>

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

PoolResult RunPool(const std::vector<RunSpec>& runs, const Limits& limits, int jobs,
                   bool progress) {
    PoolResult result;
    result.lines.resize(runs.size());
    result.costs.resize(runs.size());
    std::vector<nlohmann::json> failure(runs.size());
    struct Running {
        std::size_t run;
        int fd;
        std::string out;
    };
    std::map<pid_t, Running> running;
    std::size_t next = 0, done = 0;
    const auto started = Clock::now();
    auto lastDrawn = started;
    if (jobs < 1) jobs = 1;

    auto finish = [&](pid_t pid, Running& r) {
        ::close(r.fd);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const RunSpec& spec = runs[r.run];
        // The run's line, then "#cost <start seconds> <report seconds> <frames>".
        const std::size_t split = r.out.find("\n#cost ");
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && split != std::string::npos) {
            result.lines[r.run] = r.out.substr(0, split);
            RunCost& c = result.costs[r.run];
            std::sscanf(r.out.c_str() + split + 7, "%lf %lf %lld", &c.startSeconds,
                        &c.reportSeconds, &c.frames);
        } else {
            const std::string why = HowItEnded(status);
            failure[r.run] = {{"workload", ToString(spec.workload)},
                              {"profile", spec.profile.name},
                              {"variant", spec.variant},
                              {"seed", spec.seed},
                              {"why", why}};
            if (progress) std::fputc('\n', stderr);
            std::fprintf(stderr,
                         "ballhop-balance: the worker of the %s run of profile %s%s seed %u %s; "
                         "the study goes on\n",
                         ToString(spec.workload), spec.profile.name.c_str(),
                         spec.variant.empty() ? "" : (" (" + spec.variant + ")").c_str(), spec.seed,
                         why.c_str());
        }
        ++done;
    };

    while (done < runs.size()) {
        while (next < runs.size() && static_cast<int>(running.size()) < jobs) {
            const RunSpec& spec = runs[next];
            int fd = -1;
            const pid_t pid = Fork(
                [&spec, &limits] {
                    RunCost cost;
                    std::string line = PlayRun(spec, limits, cost);
                    char tail[96];
                    std::snprintf(tail, sizeof tail, "\n#cost %.9f %.9f %lld\n", cost.startSeconds,
                                  cost.reportSeconds, cost.frames);
                    return line + tail;
                },
                fd);
            if (pid < 0) {
                // No process to be had now: wait for one to end, or give up on this run.
                if (running.empty()) {
                    failure[next] = {{"workload", ToString(spec.workload)},
                                     {"profile", spec.profile.name},
                                     {"variant", spec.variant},
                                     {"seed", spec.seed},
                                     {"why", "could not start a worker"}};
                    ++next;
                    ++done;
                    continue;
                }
                break;
            }
            running.emplace(pid, Running{next, fd, {}});
            ++next;
        }
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        std::vector<pid_t> pids;
        for (auto& [pid, r] : running) {
            fds.push_back({r.fd, POLLIN, 0});
            pids.push_back(pid);
        }
        const int ready = ::poll(fds.data(), fds.size(), 200);
        if (ready < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Running& r = running.at(pids[i]);
            char buffer[8192];
            const ssize_t n = ::read(r.fd, buffer, sizeof buffer);
            if (n > 0) {
                r.out.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            finish(pids[i], r);
            running.erase(pids[i]);
        }
        const auto now = Clock::now();
        if (progress && now - lastDrawn > std::chrono::milliseconds(200)) {
            DrawProgress(done, runs.size(), std::chrono::duration<double>(now - started).count(),
                         false);
            lastDrawn = now;
        }
    }
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (progress) DrawProgress(done, runs.size(), result.wallSeconds, true);
    for (const auto& f : failure)
        if (!f.is_null()) result.failures.push_back(f);
    return result;
}

}  // namespace balance
