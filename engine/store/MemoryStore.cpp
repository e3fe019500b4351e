// The in-memory key-value store: a std::map with heterogeneous lookup (see the header).
#include "engine/store/MemoryStore.h"

namespace engine {

std::optional<int> MemoryStore::GetInt(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    // The pointer form of std::get_if gives null for the other kind instead of throwing, so
    // reading a string as an int ends in nullopt.
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> MemoryStore::GetString(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

void MemoryStore::Put(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it != values.end()) {
        // Assigning the whole variant also switches its kind: a key holding 5 that is set to "a"
        // is a string from then on.
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
}

void MemoryStore::SetInt(std::string_view key, int value) {
    Put(key, Value(value));
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    // A string_view does not convert implicitly to std::string, so the alternative is named and
    // built in place.
    Put(key, Value(std::in_place_type<std::string>, value));
}

bool MemoryStore::HasKey(std::string_view key) {
    return values.find(key) != values.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    // The end iterator must not reach erase, hence the check for an absent key.
    if (it != values.end()) values.erase(it);
}

void MemoryStore::DeleteAll() {
    values.clear();
}

}  // namespace engine
