// PlayerPrefs: the game's persistent settings and profile values, named ints and strings.
// A static facade over one KeyValueStore backend that the app chooses at start-up (SQLite on
// the desktop, localStorage in the browser). Until a backend is set, and after
// SetBackend(nullptr), a fresh in-memory store is used, so tests and tools always work.
//
// Reads give the caller's default when the key is absent or holds the other kind of value
// (a string read with GetInt, or an int read with GetString). Every Set is written through
// at once; there is no separate save step.
//
// Threads: none. The store is used from the main thread only and takes no lock; code on
// another thread hands its change to the main thread first.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // While one lives, every change goes into one commit that lands when the last one ends
    // (they nest). Keep a group short and on the main thread.
    class Group {
    public:
        Group();
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
    };

    // Tries again to save what the backend had to hold back (once a frame, from the loop).
    static void RetryHeld();

    // Replaces the backend; nullptr brings back a new, empty in-memory store.
    static void SetBackend(std::shared_ptr<KeyValueStore> backend);
    // The backend in use (never null).
    static KeyValueStore* Backend();
};

}  // namespace engine
