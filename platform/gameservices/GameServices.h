// Installing the game-services stand-in: the apps call Register with the client's own store
// (a SQLite file beside the profile's, StorePathBeside; in memory for ":memory:" profiles and
// tests). It becomes engine::Social's client.
//
//     platform::gameservices::Register(store);                      // the desktop: screens
//     platform::gameservices::Register(store, {.screens = false});  // the simulator
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "platform/gameservices/LocalGameServices.h"

namespace platform::gameservices {

std::shared_ptr<LocalGameServices> Register(std::shared_ptr<engine::KeyValueStore> store,
                                            LocalGameServices::Options options = {});

// The client's store file beside a profile store file: ".../profile.sqlite" gives
// ".../profile.gameservices.sqlite". ":memory:" stays ":memory:".
std::string StorePathBeside(std::string_view profilePath);

}  // namespace platform::gameservices
