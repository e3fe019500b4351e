// PlayerPrefs: forwards to the current backend and applies the caller's defaults.
#include "engine/store/PlayerPrefs.h"

#include <utility>

#include "engine/store/MemoryStore.h"

namespace engine {
namespace {
// Built on first use, so even a call from another static's initialiser finds a store. It returns a
// reference to the pointer itself, which lets SetBackend swap it in place.
std::shared_ptr<KeyValueStore>& Current() {
    static std::shared_ptr<KeyValueStore> backend = std::make_shared<MemoryStore>();
    return backend;
}
int& GroupDepth() {
    static int depth = 0;
    return depth;
}
}  // namespace

PlayerPrefs::Group::Group() {
    // Only the outermost group reaches the backend: two nested groups take the depth 0, 1, 2, 1, 0
    // and give one BeginGroup and one CommitGroup.
    if (GroupDepth()++ == 0) Current()->BeginGroup();
}

PlayerPrefs::Group::~Group() {
    // This also runs when an exception unwinds the scope, so the changes made up to then are
    // committed, not rolled back.
    if (--GroupDepth() == 0) Current()->CommitGroup();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Current()->GetInt(key).value_or(defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string defaultValue) {
    if (auto value = Current()->GetString(key)) return std::move(*value);
    return defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Current()->SetInt(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current()->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current()->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Current()->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    Current()->DeleteAll();
}

void PlayerPrefs::RetryHeld() {
    Current()->RetryHeld();
}

void PlayerPrefs::SetBackend(std::shared_ptr<KeyValueStore> backend) {
    Current() = backend ? std::move(backend) : std::make_shared<MemoryStore>();
}

// The pointer is borrowed: SetBackend drops this facade's ownership of the old store, so fetch it
// again after a swap.
KeyValueStore* PlayerPrefs::Backend() {
    return Current().get();
}

}  // namespace engine
