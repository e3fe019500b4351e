// The persistent key-value store behind PlayerPrefs: named ints and strings that outlive the
// process. Each backend (in memory, SQLite on the desktop, localStorage in the browser)
// implements this one contract:
//   - a key holds either an int or a string; the last Set of a key wins, whatever its kind;
//   - reading a key with the other kind's getter gives nullopt, exactly like an absent key,
//     so callers fall back to their default value;
//   - keys are compared byte for byte (case matters, no wildcards); the empty key is a key;
//   - a write is durable when Set returns (for the persistent backends), and a backend that
//     fails to write logs an error line rather than throwing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<int> GetInt(std::string_view key) = 0;
    virtual std::optional<std::string> GetString(std::string_view key) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // True when the key holds a value of either kind.
    virtual bool HasKey(std::string_view key) = 0;
    // Removing an absent key does nothing.
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every key this store owns.
    virtual void DeleteAll() = 0;

    // A group of changes that must land together (a reward and the mark that it is owed):
    // the Sets and Deletes between BeginGroup and CommitGroup are committed as one, so a
    // process killed in between leaves all of them or none. Reads inside the group see its
    // changes. The defaults do nothing: a backend whose writes cannot be torn apart by a kill
    // (memory; the browser's storage, written inside one task) needs no group.
    virtual void BeginGroup() {}
    virtual void CommitGroup() {}

    // Changes a backend had to hold back (another program held its file) are tried again;
    // called once a frame. Does nothing when nothing is held.
    virtual void RetryHeld() {}
};

}  // namespace engine
