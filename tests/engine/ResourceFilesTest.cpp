// Resource files come from a folder a player or a tool can change: a path there that is a
// FIFO, a link to a device, a folder or a huge file is refused with one log line and the
// game's fallback, where it used to hang the load or read until memory ran out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/FileRead.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

// Gives each fixture test a throwaway resource folder on disk, makes it the only root
// engine::Resources searches, and collects log lines above or below Info so refusals can be
// counted. Roots and log sink are global, so SetUp saves both and TearDown puts them back. The
// fixture test loads by name through Resources::LoadText, while the plain FileRead test calls
// ReadRegularFile directly and checks the error, bytes and reason it returns.
class ResourceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; a
        // leftover folder with the same id is wiped first.
        root = fs::path(::testing::TempDir()) / ("ballhop-res-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Configure");
        saved = engine::Resources::Roots();
        engine::Resources::ClearRoots();
        engine::Resources::AddRoot(root.string());
        // The sink captures `this`, so it must be replaced before the fixture is destroyed.
        old = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) lines.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(old);
        engine::Resources::ClearRoots();
        for (const std::string& r : saved) engine::Resources::AddRoot(r);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    int Refused() const {
        int n = 0;
        // The comparison adds 0 or 1, so a line counts once even if it holds the phrase twice.
        for (const std::string& l : lines) n += l.find("resource refused") != std::string::npos;
        return n;
    }

    fs::path root;
    std::vector<std::string> saved;
    std::vector<std::string> lines;
    engine::Log::Sink old;
};

TEST_F(ResourceFiles, OnlyRegularFilesOfADocumentsSizeAreRead) {
    const fs::path dir = root / "Configure";
    // No one opens the write end, so a plain blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo((dir / "Fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "Zero.json");
    fs::create_directory(dir / "Folder.json");
    { std::ofstream huge(dir / "Huge.json", std::ios::binary); }
    // One byte over the cap is the smallest size that has to be refused.
    fs::resize_file(dir / "Huge.json", engine::kMaxDocumentBytes + 1);  // sparse: no disk used
    std::ofstream(dir / "Good.json") << "{\"infoList\": []}";

    for (const char* name :
         {"Configure/Fifo", "Configure/Zero", "Configure/Folder", "Configure/Huge"}) {
        SCOPED_TRACE(name);
        // Without this the count would include refusals of earlier names.
        lines.clear();
        EXPECT_FALSE(engine::Resources::LoadText(name));
        EXPECT_EQ(Refused(), 1);
    }
    lines.clear();
    EXPECT_EQ(engine::Resources::LoadText("Configure/Good"), "{\"infoList\": []}");
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(engine::Resources::LoadText("Configure/Missing"));
    EXPECT_EQ(Refused(), 0) << "a missing file is only not found";
}

TEST(FileRead, SaysWhyAFileWasNotRead) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("ballhop-read-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "ten.txt") << "0123456789";
    struct Case {
        fs::path path;
        std::size_t cap;
        engine::FileReadError error;
    };
    // The cap is inclusive: ten bytes pass with a cap of 10 and fail with 9. A missing parent
    // folder counts as Missing too.
    const std::vector<Case> cases = {
        {dir / "ten.txt", 10, engine::FileReadError::None},
        {dir / "ten.txt", 9, engine::FileReadError::TooLarge},
        {dir / "none.txt", 10, engine::FileReadError::Missing},
        {dir / "none" / "deeper.txt", 10, engine::FileReadError::Missing},
        {dir, 10, engine::FileReadError::NotRegular},
        {"/dev/null", 10, engine::FileReadError::NotRegular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const engine::FileRead r = engine::ReadRegularFile(c.path.string(), c.cap);
        EXPECT_EQ(r.error, c.error) << r.why;
        // A result holds either bytes or a reason, never both.
        EXPECT_EQ(r.bytes.has_value(), c.error == engine::FileReadError::None);
        EXPECT_EQ(r.why.empty(), c.error == engine::FileReadError::None);
    }
    EXPECT_EQ(engine::ReadRegularFile((dir / "ten.txt").string(), 10).bytes, "0123456789");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
