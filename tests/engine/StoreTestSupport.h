// Helpers shared by the key-value store tests: a private temporary folder per test and a
// capture of the engine's log lines, so tests can require the line a bad file must produce.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace ballhop_test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ballhop-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(std::string_view name) const { return (path / name).string(); }

    std::filesystem::path path;
};

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when a line of this level contains every one of the given pieces.
    bool Has(engine::LogLevel level, std::initializer_list<std::string_view> pieces) const {
        for (const Line& line : lines) {
            if (line.level != level) continue;
            bool all = true;
            for (std::string_view piece : pieces) {
                all = all && line.text.find(piece) != std::string::npos;
            }
            if (all) return true;
        }
        return false;
    }
    size_t Count(engine::LogLevel level) const {
        size_t n = 0;
        for (const Line& line : lines) n += line.level == level ? 1 : 0;
        return n;
    }

    std::vector<Line> lines;

private:
    engine::Log::Sink previous;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ballhop_test
