// The window tests' X server: a virtual X server (Xvfb) started by the tests themselves on
// a display it picks (-displayfd), so test processes running side by side (ctest -j) never
// meet on one display; programs run with a bounded wait; files read back.
//
// SharedDisplay() is the process's one X server, started on first use and stopped when the
// process ends: the window layer keeps its connection to the first display it opened, so
// every window in a process goes there. XvfbTest is the fixture on top: a folder of its own
// per test and DISPLAY pointed at that server, or the test skipped with the reason.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace windowtest {

namespace fs = std::filesystem;

inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Starts a program with extra environment entries and its output in files; -1 on failure.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                   const std::string& outPath, const std::string& errPath, int keepFd = -1) {
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& extra : extraEnv)
            replaced |= entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!replaced) env.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    (void)keepFd;  // inherited as it is (no close-on-exec)
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits for the process at most `limit`; kills it when it overstays. The exit code, or -1.
inline int WaitBounded(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One Xvfb for the fixture's tests, on the display it chose itself.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& dir) {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty()) {
            why = "Xvfb is not installed (Debian package xvfb)";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            why = "no pipe for Xvfb's display number";
            return;
        }
        pid = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1600x24",
                     "-nolisten", "tcp"},
                    {}, (dir / "xvfb.out").string(), (dir / "xvfb.err").string(), fds[1]);
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
            if (::poll(&p, 1, 200) <= 0) continue;
            char c = 0;
            if (::read(fds[0], &c, 1) != 1) break;
            if (c == '\n') break;
            number.push_back(c);
        }
        ::close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not report a display in 15 s: " + ReadFile(dir / "xvfb.err");
            return;
        }
        display = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            WaitBounded(pid, std::chrono::seconds(10));
        }
    }
    std::string display, why;
    pid_t pid = -1;
};

// A new empty folder under the test's temporary folder, named after `prefix`; "" on failure.
inline fs::path MakeTempDir(const std::string& prefix) {
    std::string templ = (fs::path(::testing::TempDir()) / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(templ.data()) ? fs::path(templ) : fs::path();
}

// The process's X server; its logs lie in a folder of its own, removed with it.
inline VirtualDisplay& SharedDisplay() {
    struct Folder {
        fs::path path = MakeTempDir("xvfb");
        ~Folder() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
    };
    struct Shared {
        Folder folder;  // declared first, so it goes after the server has stopped
        VirtualDisplay display{folder.path.empty() ? fs::path(::testing::TempDir()) : folder.path};
    };
    static Shared shared;
    return shared.display;
}

// Points DISPLAY at the shared X server; false, with the reason, when there is none.
inline bool UseSharedDisplay(std::string* why) {
    VirtualDisplay& x = SharedDisplay();
    if (x.display.empty()) {
        if (why) *why = x.why;
        return false;
    }
    ::setenv("DISPLAY", x.display.c_str(), 1);
    return true;
}

// A test on the shared X server, with a folder of its own (`dir`, removed afterwards).
class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("window");
        ASSERT_FALSE(dir.empty()) << "no temporary folder";
        std::string why;
        if (!UseSharedDisplay(&why)) GTEST_SKIP() << why;
        display = SharedDisplay().display;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::string display;  // e.g. ":3"
};

}  // namespace windowtest
