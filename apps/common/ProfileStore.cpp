/*
 * Picks where the player's profile is kept and hands that store to PlayerPrefs. The browser build
 * chooses between page storage and memory; the other build opens a SQLite file, at
 * DefaultStorePath() when no path is given. A refused path or a failed open returns before
 * SetBackend, so the earlier backend stays.
 */
#include "apps/common/ProfileStore.h"

#include <cstdlib>
#include <memory>

#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"

#ifdef __EMSCRIPTEN__
#include "backends/web/WebStorage.h"
#else
#include "backends/sqlite/SqliteStore.h"
#endif

namespace apps {

std::string DefaultStorePath() {
    // An empty variable counts as unset. With neither one usable, the relative name puts the file
    // in the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/ballhop/profile.sqlite";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/ballhop/profile.sqlite";
    return "ballhop-profile.sqlite";
}

bool InstallProfileStore(const std::optional<std::string>& path, std::string& error) {
#ifdef __EMSCRIPTEN__
    if (path && *path != ":memory:") {
        error = "--store takes only ':memory:' in the browser build";
        return false;
    }
    if (!path && engine::WebStorage::Available())
        engine::PlayerPrefs::SetBackend(std::make_shared<engine::WebStorage>());
    else
        engine::PlayerPrefs::SetBackend(std::make_shared<engine::MemoryStore>());
    return true;
#else
    const std::string file = path.value_or(DefaultStorePath());
    std::string why;
    auto store = engine::SqliteStore::Open(file, &why);
    if (!store) {
        error = "cannot open the profile store '" + file + "': " + why;
        return false;
    }
    engine::PlayerPrefs::SetBackend(std::shared_ptr<engine::KeyValueStore>(std::move(store)));
    return true;
#endif
}

}  // namespace apps
