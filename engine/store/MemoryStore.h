// The in-memory key-value store: what tests, tools and the browser without localStorage use.
// Nothing survives the object. One ordered map from key to an int-or-string value; the map's
// transparent comparator lets string_view keys be looked up without building a std::string.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/store/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    std::optional<int> GetInt(std::string_view key) override;
    std::optional<std::string> GetString(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    using Value = std::variant<int, std::string>;
    std::map<std::string, Value, std::less<>> values;

    void Put(std::string_view key, Value value);
};

}  // namespace engine
