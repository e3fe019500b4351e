// Helpers for writing Java classes in C++: the stand-ins of platform/ and the doubles of tests.
//
// `MethodTable` maps method names to lambdas. A lambda's parameter types are the method's Java
// signature (bool, int32_t, int64_t, float, double, std::string or std::string_view, an
// optional string for a nullable String, Object, or Value for "anything"); its return type is
// the result (void, or anything a Value boxes). Several lambdas under one name are overloads:
// a call picks the first whose parameters take the arguments exactly, else the first that
// takes them by widening (Value.h), else throws NoSuchMethodError listing what is declared.
//
//     auto util = std::make_shared<StandInClass>("com.tovarin.Utils");
//     util->Static("getCloudFileContent", [](std::string_view file) -> std::optional<std::string> {
//         return file == "plimby.prop" ? std::optional<std::string>("{}") : std::nullopt;
//     });
//     ClassRegistry::Register(util->Name(), util);
//
// `StandInClass` has static methods, typed static fields and constructors (overloads of
// "<init>" returning an Object); `StandInObject` is an instance with its own method table,
// usually filled by the class's constructor with lambdas that capture the instance's state.
//
// Threads: define methods before the class or object is shared; after that the tables are only
// read. Static fields have a lock of their own. A lambda that touches shared state guards it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/java/Class.h"
#include "engine/java/Object.h"
#include "engine/java/Value.h"

namespace engine::java {

namespace detail {
template <class R, class... A>
struct Signature {};

template <class F>
struct SignatureOf : SignatureOf<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct SignatureOf<R (C::*)(A...) const> {
    using type = Signature<R, std::remove_cvref_t<A>...>;
};
template <class C, class R, class... A>
struct SignatureOf<R (C::*)(A...)> {
    using type = Signature<R, std::remove_cvref_t<A>...>;
};
template <class R, class... A>
struct SignatureOf<R (*)(A...)> {
    using type = Signature<R, std::remove_cvref_t<A>...>;
};

// A string_view parameter reads the argument as a string that lives for the call.
template <class T>
using ReadAs = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
}  // namespace detail

class MethodTable {
public:
    using RawMethod = std::function<Value(std::span<const Value> args)>;

    // Adds an overload typed by the lambda's parameters.
    template <class F>
    MethodTable& Def(std::string name, F method) {
        AddTyped(std::move(name), std::move(method),
                 typename detail::SignatureOf<std::decay_t<F>>::type{});
        return *this;
    }
    // Adds an overload that takes any arguments and checks them itself.
    MethodTable& DefRaw(std::string name, RawMethod method);

    bool Has(std::string_view name) const;
    // Resolves and runs `name`; `owner` (the class name) is for messages.
    Value Invoke(std::string_view owner, std::string_view name, std::span<const Value> args) const;

private:
    struct Overload {
        std::size_t arity = 0;
        bool anyArguments = false;  // a raw overload
        bool (*accepts)(std::span<const Value> args, bool exact) = nullptr;
        RawMethod call;
        std::string signature;  // "(int, Object)", for messages
    };

    template <class... A, std::size_t... I>
    static bool AcceptsAll([[maybe_unused]] std::span<const Value> args,
                           [[maybe_unused]] bool exact, std::index_sequence<I...>) {
        return (
            (exact ? args[I].IsExactly<detail::ReadAs<A>>() : args[I].Fits<detail::ReadAs<A>>()) &&
            ...);
    }

    template <class F, class R, class... A>
    void AddTyped(std::string name, F method, detail::Signature<R, A...>) {
        Overload overload;
        overload.arity = sizeof...(A);
        overload.accepts = [](std::span<const Value> args, bool exact) {
            return AcceptsAll<A...>(args, exact, std::index_sequence_for<A...>{});
        };
        overload.call = [method = std::move(method)](std::span<const Value> args) mutable {
            return CallWith<R, A...>(method, args, std::index_sequence_for<A...>{});
        };
        overload.signature = SignatureText({detail::JavaTypeName<detail::ReadAs<A>>()...});
        Add(std::move(name), std::move(overload));
    }

    template <class R, class... A, class F, std::size_t... I>
    static Value CallWith(F& method, [[maybe_unused]] std::span<const Value> args,
                          std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            method(args[I].as<detail::ReadAs<A>>()...);
            return Value();
        } else {
            return Value(method(args[I].as<detail::ReadAs<A>>()...));
        }
    }

    static std::string SignatureText(std::initializer_list<std::string_view> types);
    void Add(std::string name, Overload overload);

    std::map<std::string, std::vector<Overload>, std::less<>> methods;
};

class StandInClass : public ClassImpl {
public:
    explicit StandInClass(std::string name) : name(std::move(name)) {}

    template <class F>
    StandInClass& Static(std::string method, F body) {
        statics.Def(std::move(method), std::move(body));
        return *this;
    }
    StandInClass& StaticRaw(std::string method, MethodTable::RawMethod body);
    // Declares a static field of a Java kind. A null initial value gives Java's default
    // (false, 0, null); any other is converted to the kind.
    StandInClass& Field(std::string field, Value::Kind kind, const Value& initial = {});
    // Adds a constructor overload; `make` returns the new Object.
    template <class F>
    StandInClass& Constructor(F make) {
        constructors.Def("<init>", std::move(make));
        return *this;
    }

    std::string Name() const override { return name; }
    Value InvokeStatic(std::string_view method, std::span<const Value> args) override;
    Value GetStatic(std::string_view field) override;
    void SetStatic(std::string_view field, const Value& value) override;
    Object New(std::span<const Value> args) override;

private:
    struct FieldSlot {
        Value::Kind kind;
        Value value;
    };

    const std::string name;
    MethodTable statics;
    MethodTable constructors;
    std::mutex fieldMutex;  // static fields may be read on SDK threads
    std::map<std::string, FieldSlot, std::less<>> fields;
};

class StandInObject : public ObjectImpl {
public:
    explicit StandInObject(std::string className) : className(std::move(className)) {}

    template <class F>
    StandInObject& Def(std::string method, F body) {
        methods.Def(std::move(method), std::move(body));
        return *this;
    }
    StandInObject& DefRaw(std::string method, MethodTable::RawMethod body);
    // Declares an interface the object implements, for instanceof.
    StandInObject& Implements(std::string interfaceName);

    std::string ClassName() const override { return className; }
    bool IsInstanceOf(std::string_view name) const override;
    bool HasMethod(std::string_view method) const override { return methods.Has(method); }
    Value Invoke(std::string_view method, std::span<const Value> args) override;

private:
    const std::string className;
    std::vector<std::string> interfaces;
    MethodTable methods;
};

}  // namespace engine::java
