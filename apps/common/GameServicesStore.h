// The apps' game-services set-up: the local stand-in client, with its own store beside the
// profile's (".../profile.gameservices.sqlite" for ".../profile.sqlite"), in memory when the
// profile is (":memory:") and in the browser build. A file that cannot be opened is said in
// one line and the client keeps its progress in memory for the run: the game plays on.
// Header-only, so each app takes it in without a build change.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "apps/common/ProfileStore.h"
#include "engine/core/Log.h"
#include "engine/social/Social.h"
#include "engine/store/MemoryStore.h"
#include "platform/gameservices/GameServices.h"

#ifndef __EMSCRIPTEN__
#include "backends/sqlite/SqliteStore.h"
#endif

namespace apps {

// `profilePath` as given on the command line (none: the default profile file).
inline void InstallGameServices(const std::optional<std::string>& profilePath, bool screens) {
    std::shared_ptr<engine::KeyValueStore> store;
#ifndef __EMSCRIPTEN__
    const std::string path =
        platform::gameservices::StorePathBeside(profilePath.value_or(DefaultStorePath()));
    std::string why;
    store = engine::SqliteStore::Open(path, &why);
    if (!store)
        engine::Log::Warning("game services: cannot open '" + path + "' (" + why +
                             "); achievements are kept for this run only");
#endif
    if (!store) store = std::make_shared<engine::MemoryStore>();
    platform::gameservices::Register(std::move(store), {.screens = screens});
}

// Puts the failing default client back, closing the stand-in's store.
inline void RemoveGameServices() {
    engine::Social::SetClient(nullptr);
    engine::Social::DiscardPending();
}

}  // namespace apps
