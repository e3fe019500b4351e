// The browser's persistent key-value store, on the page's localStorage.
//
// Format (kept stable, saved data depends on it): each key is stored as "ballhop.<key>"; an
// int as "i:<decimal>", a string as "s:<text>". localStorage holds UTF-16 text, so strings
// round-trip as long as they are valid UTF-8 without NUL characters (true of every value the
// game writes). Another page of the same site may share localStorage: DeleteAll removes only
// the "ballhop." keys. A value without a known prefix, or an int that does not parse, reads as
// absent with a warning, so the caller's default applies.
//
// Node.js (the headless runs) has no localStorage, and private browsing may refuse writes:
// Available() tells, and the app then uses a MemoryStore instead. Calls are synchronous and
// main-thread only; no threads here. Only built under Emscripten.
#pragma once

#ifdef __EMSCRIPTEN__

#include "engine/store/KeyValueStore.h"

namespace engine {

class WebStorage final : public KeyValueStore {
public:
    // True when localStorage exists and accepts a write.
    static bool Available();

    std::optional<int> GetInt(std::string_view key) override;
    std::optional<std::string> GetString(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    // The raw stored text of key ("i:..." or "s:..."), or nullopt when absent.
    std::optional<std::string> Raw(std::string_view key);
    void Put(std::string_view key, const std::string& raw);
};

}  // namespace engine

#endif  // __EMSCRIPTEN__
