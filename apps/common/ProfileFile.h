// The profile's file on the desktop. A file that is there but cannot be opened as a profile
// (not a database, or a damaged one) must not lock a player out of the game: it is kept,
// untouched, under a new name beside it (with its write-ahead log, which belongs to it), so
// nothing in it is lost and it can be looked at or mended by hand, and a fresh profile starts
// in its place. A path where no profile can be made at all (a folder that cannot be created,
// no room on the disk) still fails, as before. Not in the browser build.
#pragma once

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace apps {

// What the player is told on screen when their profile was kept aside.
inline constexpr const char* kProfileKeptAsideNotice =
    "Your saved game could not be read. It was kept aside and a new one has started.";

#ifndef __EMSCRIPTEN__

struct ProfileOpen {
    std::shared_ptr<engine::KeyValueStore> store;  // null: no profile could be opened
    std::string error;                             // why, when there is none
    std::string keptAs;  // where a damaged file was put, when one was ("" otherwise)
};

ProfileOpen OpenProfileFile(const std::string& file);

// The name a damaged profile file is kept under: beside it, with the time it was found
// ("profile.sqlite.damaged-20261226-001700"), and a number when that name is taken.
std::string DamagedName(const std::string& file);

#endif

}  // namespace apps
