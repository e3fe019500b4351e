// ctest-label: thread
// The desktop's opener is started without a shell: the address reaches it as one argument,
// word for word, whatever shell syntax it holds; an opener that is not installed is an error,
// not a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/android/WebOpener.h"

namespace {

namespace fs = std::filesystem;

TEST(WebOpenerTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
    std::string templ = (fs::path(::testing::TempDir()) / "opener-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    // The stand-in opener writes how many arguments it got and each on a line.
    const fs::path opener = dir / "opener";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args.tmp\"\n"
                             "mv \"$0.args.tmp\" \"$0.args\"\n";
    ::chmod(opener.c_str(), 0755);
    const fs::path marker = dir / "marker";
    const std::string address = "https://example.com/?a=1;touch " + marker.string() +
                                "&b=$(touch " + marker.string() + ")`touch " + marker.string() +
                                "`|touch " + marker.string();

    std::string error;
    ASSERT_TRUE(platform::android::SpawnOpener(opener.string(), address, error)) << error;
    const fs::path args = dir / "opener.args";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(args) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    ASSERT_TRUE(fs::exists(args)) << "the opener did not run";
    std::ostringstream seen;
    seen << std::ifstream(args).rdbuf();
    EXPECT_EQ(seen.str(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(marker)) << "a shell read the address";

    // Reaps the ended opener on the way; a missing opener is reported.
    EXPECT_FALSE(platform::android::SpawnOpener((dir / "no-such-opener").string(), address, error));
    EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
