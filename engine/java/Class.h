// A handle to a Java class, and the interface a stand-in class implements.
//
// `Class::Find("com.tovarin.LibConfig")` returns the registered class, or an empty handle when
// no class of that name is registered (`explicit operator bool` tells which);
// `Class::ForName` throws ClassNotFoundException instead, as Java's Class.forName does. The
// handle then reaches static methods, static fields and constructors:
//
//     bool eu = Class::ForName("com.tovarin.LibConfig").CallStatic<bool>("isEurope");
//     Object activity = gameActivity.GetStatic<Object>("currentActivity");
//     Object bundle = Class::ForName("android.os.Bundle").New();
//
// A handle names a registry entry, not one implementation: when the name is registered again
// every handle reaches the new implementation, and after Unregister the handle turns empty and
// its calls throw NoClassDefFoundError. Stand-ins are registered once at start-up; tests swap
// in doubles under the same names while handles kept by game code stay valid.
//
// Errors are JavaException naming the class and the member, as in Object.h. An Android build
// would back this with FindClass, GetStaticMethodID and friends; the shape of the calls stays.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/java/ClassRegistry.h"
#include "engine/java/Object.h"
#include "engine/java/Value.h"

namespace engine::java {

// What a stand-in class implements. The defaults report a missing member, so an
// implementation overrides only what its class has. Static state shared with SDK threads must
// be guarded by the implementation.
class ClassImpl {
public:
    virtual ~ClassImpl() = default;

    // The Java class name, for messages.
    virtual std::string Name() const = 0;
    virtual Value InvokeStatic(std::string_view method, std::span<const Value> args);
    virtual Value GetStatic(std::string_view field);
    virtual void SetStatic(std::string_view field, const Value& value);
    // A new instance; never a null Object.
    virtual Object New(std::span<const Value> args);
};

class Class {
public:
    Class() = default;

    // The class registered under `name`, or an empty handle.
    static Class Find(std::string_view name);
    // The class registered under `name`; throws JavaException (ClassNotFoundException).
    static Class ForName(std::string_view name);

    // True while the handle's name is registered.
    explicit operator bool() const;
    // The class name; empty for a default-made handle.
    const std::string& Name() const;

    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) const {
        const std::array<Value, sizeof...(A)> boxed{Value(std::forward<A>(args))...};
        return detail::ResultAs<R>(
            InvokeStatic(method, boxed), [this] { return Name(); }, method);
    }
    template <class R>
    R GetStatic(std::string_view field) const {
        return detail::ResultAs<R>(
            GetStaticValue(field), [this] { return Name(); }, field);
    }
    void SetStatic(std::string_view field, const Value& value) const;
    template <class... A>
    Object New(A&&... args) const {
        const std::array<Value, sizeof...(A)> boxed{Value(std::forward<A>(args))...};
        return NewInstance(boxed);
    }

    // The same operations with boxed arguments.
    Value InvokeStatic(std::string_view method, std::span<const Value> args) const;
    Value GetStaticValue(std::string_view field) const;
    Object NewInstance(std::span<const Value> args) const;

private:
    explicit Class(std::shared_ptr<detail::ClassSlot> slot) : slot(std::move(slot)) {}
    // The implementation now behind the handle; throws when there is none.
    std::shared_ptr<ClassImpl> Bound() const;

    std::shared_ptr<detail::ClassSlot> slot;
};

}  // namespace engine::java
