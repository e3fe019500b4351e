#ifndef __EMSCRIPTEN__

#include "apps/common/ProfileFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "backends/sqlite/SqliteStore.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"

namespace fs = std::filesystem;

namespace apps {

std::string DamagedName(const std::string& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 1; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

ProfileOpen OpenProfileFile(const std::string& file) {
    ProfileOpen r;
    std::string why;
    if (auto store = engine::SqliteStore::Open(file, &why)) {
        r.store = std::move(store);
        return r;
    }
    r.error = "cannot open the profile store '" + file + "': " + why;
    // Only a file that is there can be damaged; a path where nothing can be made is the
    // caller's to report.
    std::error_code ec;
    if (file == ":memory:" || !fs::is_regular_file(file, ec)) return r;

    const std::string kept = DamagedName(file);
    fs::rename(file, kept, ec);
    if (ec) {
        engine::Log::Error("profile: the damaged file '" + engine::Printable(file) +
                           "' could not be moved aside (" + ec.message() + ")");
        return r;
    }
    // The log and the shared-memory index belong to the damaged file: the log goes with it,
    // the index is rebuilt by SQLite from whatever file it is next used with.
    std::error_code walError;
    if (fs::exists(file + "-wal", walError)) fs::rename(file + "-wal", kept + "-wal", walError);
    std::error_code shmError;
    fs::remove(file + "-shm", shmError);

    std::string freshWhy;
    auto fresh = engine::SqliteStore::Open(file, &freshWhy);
    if (!fresh) {
        r.error = "cannot start a fresh profile store '" + file + "': " + freshWhy;
        return r;
    }
    engine::Log::Error("profile: '" + engine::Printable(file) + "' could not be read (" +
                       engine::Printable(why) + "); it is kept untouched as '" +
                       engine::Printable(kept) + "' and a fresh profile starts");
    r.store = std::move(fresh);
    r.error.clear();
    r.keptAs = kept;
    return r;
}

}  // namespace apps

#endif
