// A handle to a Java object, and the interface its C++ implementation provides.
//
// `Object` is a shared reference, like a JNI global reference: copies refer to the same Java
// object, `==` compares identity, and a default-made Object is Java null. Calls box their
// arguments (see Value.h) and convert the result to the requested type:
//
//     Object bundle = Class::ForName("android.os.Bundle").New();
//     bundle.Call("putString", "name_s", name);
//     bool ready = ad.Call<bool>("isReady");
//
// Any call on a null Object throws JavaException (NullPointerException). A wrong method name,
// arity or argument type, or a result that does not read as the requested type, throws
// JavaException naming the class and the method. Other C++ exceptions that escape an
// implementation are re-thrown as JavaException (java.lang.RuntimeException).
//
// `ObjectImpl` is what a stand-in implements; StandIn.h has a ready-made one that maps method
// names to lambdas, and Proxy.h one that forwards to a handler. Whether an implementation may
// be called from several threads is its own business; the handle itself is safe to copy and
// pass between threads.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/java/Value.h"

namespace engine::java {

class ObjectImpl {
public:
    virtual ~ObjectImpl() = default;

    // The Java class name, e.g. "android.os.Bundle".
    virtual std::string ClassName() const = 0;
    // Java's instanceof: by default the object's own class and java.lang.Object.
    virtual bool IsInstanceOf(std::string_view className) const;
    // Whether a method of that name exists (at any arity); Object::ToString asks for "toString".
    virtual bool HasMethod(std::string_view method) const = 0;
    // Runs a method. Throws JavaException for an unknown method or unfitting arguments.
    virtual Value Invoke(std::string_view method, std::span<const Value> args) = 0;
};

class Object {
public:
    Object() = default;
    Object(std::nullptr_t) {}
    explicit Object(std::shared_ptr<ObjectImpl> impl) : impl(std::move(impl)) {}

    bool IsNull() const { return impl == nullptr; }
    // The object's Java class name; "null" for a null Object.
    std::string ClassName() const;
    // Java's instanceof: false for null.
    bool IsInstanceOf(std::string_view className) const;
    // The object's "toString" when it has one, else its class name; "null" for a null Object
    // (as String.valueOf does, so a missing value shows as text instead of failing).
    std::string ToString() const;

    // Calls a method with boxed arguments; R is void, Value or a type Value reads as.
    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) const {
        const std::array<Value, sizeof...(A)> boxed{Value(std::forward<A>(args))...};
        return detail::ResultAs<R>(
            Invoke(method, boxed), [this] { return ClassName(); }, method);
    }
    // The same with the arguments already boxed.
    Value Invoke(std::string_view method, std::span<const Value> args) const;

    const std::shared_ptr<ObjectImpl>& Impl() const { return impl; }

    bool operator==(const Object& other) const { return impl == other.impl; }

private:
    std::shared_ptr<ObjectImpl> impl;
};

}  // namespace engine::java
