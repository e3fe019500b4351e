// Store throughput through PlayerPrefs, as the game calls it: the SQLite store on a real
// temporary file with every Set committed on its own, and the in-memory store for comparison.
// Keys are the profile's own; the string is a ball-ownership text of 60 balls.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/sqlite/SqliteStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

// The benchmarks step through these 14 keys by index modulo kKeyCount, so consecutive iterations
// touch different keys.
const char* const kKeys[] = {
    "LanchGameNumKey", "StartGameNumKey", "BestScoreKey",   "BestComboNumKey",      "CoinKey",
    "SoundKey",        "VibrateKey",      "ModelMainIDKey", "ModelSubIDKey",        "PlayerAgeKey",
    "GameOverNumKey",  "GetGiftIDKey",    "GetWeakIDKey",   "ChallengBestLevelKey",
};
constexpr int kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

// Joins 60 entries with "/", each entry being tens*units*flag. The flag is "1" when i divides by
// 3, so 12 gives "1*2*1" and 13 gives "1*3*0". Each entry has five characters, making 60 * 5 + 59
// separators = 359 characters in total.
std::string OwnershipText() {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += std::to_string(i / 10) + "*" + std::to_string(i % 10) + "*" + (i % 3 ? "0" : "1");
        if (i != 59) text += "/";
    }
    return text;
}

// Installs the chosen backend for one benchmark run and removes it (and its folder) after.
class Backend {
public:
    explicit Backend(bool sqlite) {
        if (!sqlite) {
            PlayerPrefs::SetBackend(std::make_shared<engine::MemoryStore>());
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ballhop-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so pattern names the real folder only
        // after the call succeeds. On failure folder stays empty, which the destructor takes as
        // nothing to delete.
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        std::string error;
        auto store = engine::SqliteStore::Open((folder / "prefs.db").string(), &error);
        // Must be read before the move below, which leaves store null even when opening succeeded.
        ok = store != nullptr;
        PlayerPrefs::SetBackend(std::move(store));
    }
    ~Backend() {
        // The backend is detached first, so the folder is deleted only after PlayerPrefs has been
        // told to drop the store. The error_code overload keeps a failed removal from throwing out
        // of the destructor.
        PlayerPrefs::SetBackend(nullptr);
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    bool ok = true;

private:
    std::filesystem::path folder;
};

// The rising i gives a key a different value at each visit: the first key gets 0, then 14, then
// 28.
void SetInt(benchmark::State& state, bool sqlite) {
    Backend backend(sqlite);
    if (!backend.ok) return state.SkipWithError("cannot open the store");
    int i = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(kKeys[i % kKeyCount], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void GetInt(benchmark::State& state, bool sqlite) {
    Backend backend(sqlite);
    if (!backend.ok) return state.SkipWithError("cannot open the store");
    // Every key is written before timing starts, so the loop reads stored values rather than
    // missing keys.
    for (int k = 0; k < kKeyCount; ++k) PlayerPrefs::SetInt(kKeys[k], k);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(kKeys[i % kKeyCount]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void SetString(benchmark::State& state, bool sqlite) {
    Backend backend(sqlite);
    if (!backend.ok) return state.SkipWithError("cannot open the store");
    std::string text = OwnershipText();
    int i = 0;
    for (auto _ : state) {
        text[0] = static_cast<char>('0' + i % 10);  // a real change each time
        PlayerPrefs::SetString("AllModelInfoKey", text);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    // Only one character is ever replaced, so the size is the same for every iteration and can be
    // multiplied once at the end.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void GetString(benchmark::State& state, bool sqlite) {
    Backend backend(sqlite);
    if (!backend.ok) return state.SkipWithError("cannot open the store");
    PlayerPrefs::SetString("AllModelInfoKey", OwnershipText());
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString("AllModelInfoKey"));
    state.SetItemsProcessed(state.iterations());
}

// The last argument picks the backend: true for SQLite, false for memory.
BENCHMARK_CAPTURE(SetInt, Sqlite, true);
BENCHMARK_CAPTURE(SetInt, Memory, false);
BENCHMARK_CAPTURE(GetInt, Sqlite, true);
BENCHMARK_CAPTURE(GetInt, Memory, false);
BENCHMARK_CAPTURE(SetString, Sqlite, true);
BENCHMARK_CAPTURE(SetString, Memory, false);
BENCHMARK_CAPTURE(GetString, Sqlite, true);
BENCHMARK_CAPTURE(GetString, Memory, false);

}  // namespace
