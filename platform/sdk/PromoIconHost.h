// PromoIconHost: the icon host of the SDK stand-in, https://promo.ballhop.invalid/icons/<name>.png,
// answered inside the program, so the cross-promotion list shows its icons offline.
//
// It is a web backend laid over the one the program uses (curl, or none): a request for that
// host (http or https, any case, any port) is answered at once with a PNG file drawn in code,
// the way a test's loopback server answers, and every other request goes on to the backend
// beneath, or fails as it would without one ("no network backend"). An unknown name or path is
// a 404. The icons are small toy-like tiles in the game's colours, one motif each (steps, a gem,
// a cloud, a star, bubbles, a smiling ball); each is drawn and encoded the first time it is
// asked for, then kept.
//
// Start() runs on the main thread and answers from there: the outcome still reaches the game
// at the next WebRequest::Pump, as every outcome does. Install() and Uninstall() are what the
// game session calls.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace platform::sdk {

class PromoIconHost final : public engine::WebBackend {
public:
    static constexpr std::string_view kHost = "promo.ballhop.invalid";
    static constexpr int kIconSize = 128;  // pixels, square

    explicit PromoIconHost(std::shared_ptr<engine::WebBackend> next = nullptr);

    void Start(std::shared_ptr<engine::WebRequest::Job> job) override;

    // The names it answers under /icons/<name>.png.
    static std::span<const std::string_view> Names();
    // Whether the address is one of this host's (the path aside).
    static bool IsOwnAddress(std::string_view url);
    // The PNG file of the icon called `name`; empty for a name it does not know.
    const std::string& IconFile(std::string_view name);

    const std::shared_ptr<engine::WebBackend>& Next() const { return next; }

    // Lays a host over the installed backend (once: a host already installed stays).
    static void Install();
    // Puts the backend beneath back, if a host is still the installed backend.
    static void Uninstall();

private:
    std::shared_ptr<engine::WebBackend> next;
    std::map<std::string, std::string, std::less<>> files;  // name -> PNG, drawn so far
};

}  // namespace platform::sdk
