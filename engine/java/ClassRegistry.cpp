// The class table: one lock over a map from class name to entry. Entries are never removed,
// only emptied, so handles that hold one stay meaningful; the map holds one entry per class
// name ever registered, a fixed handful.
#include "engine/java/ClassRegistry.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/java/Class.h"

namespace engine::java {
namespace {
struct Table {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<detail::ClassSlot>, std::less<>> slots;
};
Table& TheTable() {
    static Table table;
    return table;
}
}  // namespace

void ClassRegistry::Register(std::string name, std::shared_ptr<ClassImpl> impl) {
    if (!impl) throw std::invalid_argument("ClassRegistry::Register: null class for " + name);
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto& slot = table.slots[name];
    if (!slot) slot = std::make_shared<detail::ClassSlot>(name);
    slot->impl = std::move(impl);
}

bool ClassRegistry::Unregister(std::string_view name) {
    Table& table = TheTable();
    std::shared_ptr<ClassImpl> old;  // released after the lock, in case its destructor calls in
    std::lock_guard lock(table.mutex);
    auto it = table.slots.find(name);
    if (it == table.slots.end() || !it->second->impl) return false;
    old = std::move(it->second->impl);
    it->second->impl = nullptr;
    return true;
}

void ClassRegistry::Clear() {
    Table& table = TheTable();
    std::vector<std::shared_ptr<ClassImpl>> old;
    {
        std::lock_guard lock(table.mutex);
        for (auto& [name, slot] : table.slots) {
            if (slot->impl) old.push_back(std::move(slot->impl));
            slot->impl = nullptr;
        }
    }
}

bool ClassRegistry::IsRegistered(std::string_view name) {
    return FindSlot(name) != nullptr;
}

std::shared_ptr<detail::ClassSlot> ClassRegistry::FindSlot(std::string_view name) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    auto it = table.slots.find(name);
    if (it == table.slots.end() || !it->second->impl) return nullptr;
    return it->second;
}

std::shared_ptr<ClassImpl> ClassRegistry::Bound(const detail::ClassSlot& slot) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    return slot.impl;
}

}  // namespace engine::java
