// The registry of Java classes: which C++ implementation stands behind each class name.
//
// platform/ registers its stand-ins at start-up (apps/ decides which); tests register doubles
// and Clear() them afterwards. All functions are safe to call from any thread: SDK threads look
// classes up while the main thread plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::java {

class ClassImpl;
class Class;

namespace detail {
// One class name's entry. Class handles keep it, so they follow re-registration.
struct ClassSlot {
    explicit ClassSlot(std::string name) : name(std::move(name)) {}
    const std::string name;
    std::shared_ptr<ClassImpl> impl;  // guarded by the registry's lock; null when unregistered
};
}  // namespace detail

class ClassRegistry {
public:
    // Puts `impl` behind `name`, replacing any earlier implementation. A null impl is a
    // programming error (std::invalid_argument).
    static void Register(std::string name, std::shared_ptr<ClassImpl> impl);
    // Removes the implementation of `name`; returns whether there was one.
    static bool Unregister(std::string_view name);
    // Removes every implementation.
    static void Clear();
    static bool IsRegistered(std::string_view name);

private:
    friend class Class;
    // The entry of `name` if a class is registered there, else null.
    static std::shared_ptr<detail::ClassSlot> FindSlot(std::string_view name);
    // The implementation now in `slot` (null when unregistered).
    static std::shared_ptr<ClassImpl> Bound(const detail::ClassSlot& slot);
};

}  // namespace engine::java
