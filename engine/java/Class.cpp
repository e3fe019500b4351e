// Class handles: lookup through the registry, dispatch to the bound implementation, and the
// rule that only JavaException leaves a call.
#include "engine/java/Class.h"

#include <exception>

namespace engine::java {
namespace {
std::string Member(std::string_view className, std::string_view member) {
    return std::string(className) + "." + std::string(member);
}

// Runs `call`, turning any non-Java exception into java.lang.RuntimeException.
template <class F>
auto Guarded(std::string_view className, std::string_view member, F&& call) {
    try {
        return call();
    } catch (const JavaException&) {
        // JavaException is itself a std::exception, so it must be caught first; otherwise the
        // handler below would rewrap it and lose its Java class name.
        throw;
    } catch (const std::exception& e) {
        throw JavaException("java.lang.RuntimeException",
                            Member(className, member) + ": " + e.what());
    }
}
}  // namespace

Value ClassImpl::InvokeStatic(std::string_view method, std::span<const Value> args) {
    throw JavaException::NoSuchMethod(Name(), "static " + std::string(method));
}

Value ClassImpl::GetStatic(std::string_view field) {
    throw JavaException::NoSuchField(Name(), field);
}

void ClassImpl::SetStatic(std::string_view field, const Value& value) {
    throw JavaException::NoSuchField(Name(), field);
}

Object ClassImpl::New(std::span<const Value> args) {
    throw JavaException::NoSuchMethod(Name(), "<init>");
}

Class Class::Find(std::string_view name) {
    // An unregistered name gives a handle with no slot. Registering that name later does not fill
    // it, so Find has to be called again.
    return Class(ClassRegistry::FindSlot(name));
}

Class Class::ForName(std::string_view name) {
    Class found = Find(name);
    if (!found) throw JavaException::ClassNotFound(name);
    return found;
}

Class::operator bool() const {
    // Asked of the registry each time, because a handle that holds a slot can turn empty on
    // Unregister and valid again on Register.
    return slot && ClassRegistry::Bound(*slot) != nullptr;
}

const std::string& Class::Name() const {
    // Gives the returned reference something lasting to refer to when there is no slot.
    static const std::string empty;
    return slot ? slot->name : empty;
}

std::shared_ptr<ClassImpl> Class::Bound() const {
    if (!slot) throw JavaException("java.lang.NoClassDefFoundError", "empty class handle");
    auto impl = ClassRegistry::Bound(*slot);
    if (!impl) throw JavaException("java.lang.NoClassDefFoundError", slot->name);
    return impl;
}

Value Class::InvokeStatic(std::string_view method, std::span<const Value> args) const {
    // The local shared_ptr keeps the implementation alive for the whole call, even if it is
    // unregistered or replaced meanwhile. The registry's lock is already released, so the
    // implementation may use the registry itself.
    auto impl = Bound();
    return Guarded(Name(), method, [&] { return impl->InvokeStatic(method, args); });
}

Value Class::GetStaticValue(std::string_view field) const {
    auto impl = Bound();
    return Guarded(Name(), field, [&] { return impl->GetStatic(field); });
}

void Class::SetStatic(std::string_view field, const Value& value) const {
    auto impl = Bound();
    Guarded(Name(), field, [&] { impl->SetStatic(field, value); });
}

Object Class::NewInstance(std::span<const Value> args) const {
    auto impl = Bound();
    Object made = Guarded(Name(), "<init>", [&] { return impl->New(args); });
    // Guarded only converts exceptions, so a constructor that returns null has to be caught
    // separately.
    if (made.IsNull()) {
        throw JavaException("java.lang.InstantiationException", Name() + " made no object");
    }
    return made;
}

}  // namespace engine::java
