// The player's profile store for the apps: SQLite in the user's data folder on the desktop
// (a damaged file is left alone and reported, never rebuilt), localStorage in the browser,
// memory under Node.js.
#pragma once

#include <optional>
#include <string>

namespace apps {

// $XDG_DATA_HOME/ballhop/profile.sqlite, else ~/.local/share/ballhop/profile.sqlite.
std::string DefaultStorePath();

// Installs the store as PlayerPrefs' backend; `path` as given on the command line (":memory:"
// keeps the profile in memory). False, with the reason in `error`, when it cannot be opened.
bool InstallProfileStore(const std::optional<std::string>& path, std::string& error);

}  // namespace apps
