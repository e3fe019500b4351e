// WebOpener: handing a web address to the desktop's opener (xdg-open), safely. The addresses
// come from outside the game (the cross-promotion document, remote configuration), so only
// plain http and https addresses pass: the scheme is checked without regard to case, the
// address must name a host, and anything with spaces or control characters, or that the
// opener could read as an option (a leading '-'), is refused. The opener is started directly
// with the address as its one argument (posix_spawnp with an argument array): no shell ever
// reads the address.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Printable.h"

namespace platform::android {

// Starts the desktop's browser for an address that passed the checks; false with the reason
// in `error` when it could not be started.
using WebLauncher = std::function<bool(const std::string& address, std::string& error)>;

// Why `address` may not be opened; empty when it may.
std::string WhyNotOpenable(std::string_view address);

// Starts `program address` as a child process, without a shell and without waiting for it
// (a browser may stay up for hours); children that have ended are reaped on the next call.
bool SpawnOpener(const std::string& program, const std::string& address, std::string& error);

// SpawnOpener with "xdg-open": the desktop app's launcher.
WebLauncher DesktopWebLauncher();

// The text as it may go into a log line: control characters shown as '?'.
using engine::Printable;

}  // namespace platform::android
