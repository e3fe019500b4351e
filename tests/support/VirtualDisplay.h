// The window tests' X server: a virtual X server (Xvfb) started by the tests themselves on
// a display it picks (-displayfd), so test processes running side by side (ctest -j) never
// meet on one display. The process helpers it uses come from tests/support/Process.h.
//
// SharedDisplay() is the process's one X server, started on first use and stopped when the
// process ends: the window layer keeps its connection to the first display it opened, so
// every window in a process goes there. XvfbTest is the fixture on top: a folder of its own
// per test and DISPLAY pointed at that server, or the test skipped with the reason.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/Process.h"

namespace windowtest {

namespace fs = std::filesystem;
using testproc::FindProgram;
using testproc::MakeTempDir;
using testproc::ReadFile;
using testproc::Spawn;
using testproc::WaitBounded;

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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
            if (::poll(&p, 1, 200) <= 0) continue;
            char c = 0;
            if (::read(fds[0], &c, 1) != 1) break;
            if (c == '\n') break;
            number.push_back(c);
        }
        ::close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not report a display in 120 s: " + ReadFile(dir / "xvfb.err");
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
