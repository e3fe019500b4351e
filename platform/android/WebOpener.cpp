// The checks on a web address and the opener started without a shell.
#include "platform/android/WebOpener.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#ifndef __EMSCRIPTEN__
// Decides whether a web address may be opened, and starts an opener program for it. WhyNotOpenable
// answers with a reason, or empty text for yes; SpawnOpener does not ask it, so callers check
// first. Each spawn clears ended children from a shared list and then adds its own; the list has
// no lock, so spawns must not overlap across threads.
extern char** environ;
#endif

namespace platform::android {

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

#ifndef __EMSCRIPTEN__
// Openers started and not yet known to have ended.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapEnded() {
    auto& children = Children();
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      // With WNOHANG, waitpid returns 0 while the child still
                                      // runs. Its pid (now reaped) or -1 (nothing to wait for)
                                      // both take it off the list.
                                      return ::waitpid(pid, &status, WNOHANG) != 0;
                                  }),
                   children.end());
}

#endif

}  // namespace

std::string WhyNotOpenable(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (address.front() == '-') return "the address would read as an option";
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "the address holds control characters";
        if (u == ' ') return "the address holds spaces";
    }
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return "only http and https addresses are opened";
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return "the address names no host";
    return {};
}

#ifdef __EMSCRIPTEN__
// The browser build starts no programs; its launcher is the page's own.
bool SpawnOpener(const std::string& program, const std::string&, std::string& error) {
    error = "cannot start " + program + " in the browser";
    return false;
}
#else
bool SpawnOpener(const std::string& program, const std::string& address, std::string& error) {
    ReapEnded();
    // The array must end in a null pointer. The casts only satisfy the char* signature; the
    // strings are not changed.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()),
                            nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself rather than setting errno.
        error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    // Kept so that a later call can reap it; an ended child nobody waits for stays a zombie.
    Children().push_back(pid);
    return true;
}
#endif

WebLauncher DesktopWebLauncher() {
    return [](const std::string& address, std::string& error) {
        return SpawnOpener("xdg-open", address, error);
    };
}

}  // namespace platform::android
