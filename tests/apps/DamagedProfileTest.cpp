// A damaged profile file no longer locks the player out: the session keeps the file,
// byte for byte, under a new name beside it (with its write-ahead log), says so in the log
// and on screen, and starts a fresh profile that plays and keeps what it sets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/common/GameSession.h"
#include "apps/common/ProfileFile.h"
#include "backends/sqlite/SqliteStore.h"
#include "engine/core/Log.h"
#include "game/device/AndroidToast.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "platform/android/AndroidStandIns.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so a missing file shows up as a mismatch
// in the comparisons below.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sink holds this object's address, so the object must stay where it was built until its
// destructor puts the earlier sink back.
struct Errors {
    std::vector<std::string> lines;
    // Declared after `lines`, so the vector already exists when the sink can first be called.
    engine::Log::Sink old =
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view t) {
            if (level == engine::LogLevel::Error) lines.emplace_back(t);
        });
    ~Errors() { engine::Log::SetSink(old); }
};

class DamagedProfile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // tests within one process share it, so it is emptied first.
        dir = fs::path(::testing::TempDir()) / ("ballhop-damaged-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "profile.sqlite").string();
    }
    void TearDown() override {
        // With an error code, a failed clean-up doesn't throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    apps::GameSession::Options On() const {
        return {.storePath = file,
                .log = apps::LogLines::All,
                .android = platform::android::Options{.openWebAddress = {}, .drawToasts = false},
                .clearLeftovers = true};
    }
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                kept.push_back(e.path());
        // Directory order is unspecified. Sorted, a name comes before the same name with "-wal"
        // added, so the profile is kept[0] and its log kept[1].
        std::sort(kept.begin(), kept.end());
        return kept;
    }

    fs::path dir;
    std::string file;
};

TEST_F(DamagedProfile, IsKeptAsideAndAFreshProfileStarts) {
    // A real profile, then its pages written over in the middle, and a file that never was one.
    std::string realDamaged;
    {
        // The values alone come to 400 x 200 = 80,000 bytes, well past the 16,384 where the junk
        // below ends. The block lets go of the store before the file is written over.
        auto store = engine::SqliteStore::Open(file, nullptr);
        ASSERT_TRUE(store);
        for (int i = 0; i < 400; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    {
        // Opening for both in and out keeps the existing content; out alone would truncate it. The
        // first 4096 bytes stay as SQLite wrote them.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);  // pages 2 to 4, their headers too
        const std::string junk(3 * 4096, '\xa5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    // Read into memory here because the loop deletes the folder, and the file with it.
    const std::vector<std::string> damaged = {Bytes(file), std::string("not a profile at all\n")};

    for (const std::string& before : damaged) {
        SCOPED_TRACE(before.substr(0, 20));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file, std::ios::binary) << before;
        std::ofstream(file + "-wal", std::ios::binary) << "the log that belongs to it";

        // Declared outside the session's block, so it also catches errors logged while the session
        // shuts down.
        Errors errors;
        {
            apps::GameSession session(On());
            ASSERT_TRUE(session.ok()) << session.error();
            ASSERT_NE(PlayerInfo::Instance(), nullptr);
            EXPECT_EQ(PlayerInfo::Instance()->LanchGameNum(), 1) << "a fresh profile";
            PlayerInfo::Instance()->AddCoin(7);
            // Drawing is switched off in the options, so the notice is looked for in the list of
            // toasts.
            const std::vector<std::string> shown = AndroidToast::Shown();
            EXPECT_NE(std::find(shown.begin(), shown.end(), apps::kProfileKeptAsideNotice),
                      shown.end())
                << "the player is told";
        }
        const std::vector<fs::path> kept = KeptFiles();
        // An assertion that stops the test, since kept[0] and kept[1] are indexed next.
        ASSERT_EQ(kept.size(), 2u) << "the file and its log";
        EXPECT_EQ(Bytes(kept[0]), before) << "kept byte for byte";
        EXPECT_EQ(kept[1].string(), kept[0].string() + "-wal");
        EXPECT_EQ(Bytes(kept[1]), "the log that belongs to it");
        int naming = 0;
        for (const std::string& l : errors.lines)
            naming +=
                l.find(kept[0].string()) != std::string::npos && l.find(file) != std::string::npos;
        EXPECT_EQ(naming, 1) << "one line names both files";

        // The fresh profile is a real one: what was set is there at the next launch.
        auto again = engine::SqliteStore::Open(file, nullptr);
        ASSERT_TRUE(again);
        // Read through a newly opened store with the session gone, so the 7 coins come from the
        // file.
        EXPECT_EQ(again->GetInt(PlayerInfoKey::CoinKey), 7);
        EXPECT_EQ(again->GetInt(PlayerInfoKey::LanchGameNumKey), 1);
    }
}

TEST_F(DamagedProfile, ASecondDamageOnTheSameSecondKeepsBothFiles) {
    std::ofstream(file) << "first";
    const std::string first = apps::DamagedName(file);
    // Takes the suggested name, so the next call has to find another.
    std::ofstream(first) << "taken";
    EXPECT_NE(apps::DamagedName(file), first);
    // rfind from position 0 can only match at the start, which makes this a prefix test.
    EXPECT_EQ(apps::DamagedName(file).rfind(first, 0), 0u) << "the same name with a number";
}

TEST_F(DamagedProfile, APathWhereNoProfileCanBeMadeStillFails) {
    // A regular file stands where a folder is needed, so no profile can be created below it.
    std::ofstream(dir / "a-file") << "in the way";
    const apps::ProfileOpen r = apps::OpenProfileFile((dir / "a-file" / "profile.sqlite").string());
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.error.find("cannot open the profile store"), std::string::npos) << r.error;
    EXPECT_TRUE(r.keptAs.empty());
    EXPECT_EQ(Bytes(dir / "a-file"), "in the way");
}

}  // namespace
