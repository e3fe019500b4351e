// A boxed value crossing the Java bridge: an argument to a Java method or its result.
//
// The kinds are Java's: null, boolean, int (32 bits), long (64 bits), float, double, String and
// an object reference (an Object handle; a listener Proxy travels as the object it makes).
// C++ values box by type: bool → boolean, a signed integer of up to 32 bits → int, of 64 bits
// → long, float → float, double → double, any string → String, Object/Proxy → object (a null
// Object boxes as null). Unsigned integers and char do not box: Java has no such kinds, and a
// silent guess would change values on the way.
//
// Reading back (`as<T>()`) follows Java's widening rules for method arguments: an int reads as
// int, long, float or double; a long as long, float or double; a float as float or double.
// Nothing narrows, and boolean and String read only as themselves. A null reads as a null
// Object or as an empty std::optional<std::string>, but not as std::string. Anything else is a
// JavaException (ClassCastException, or NullPointerException for a null) whose message names
// both kinds. `Fits<T>()` asks the same question without throwing.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/java/JavaException.h"

namespace engine::java {

class Object;
class ObjectImpl;
class Proxy;

namespace detail {
template <class T>
inline constexpr bool IsCharType =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;
// C++ integer types that box as Java int or long.
template <class T>
inline constexpr bool IsBoxableInt =
    std::is_integral_v<T>&& std::is_signed_v<T> && !IsCharType<T> && sizeof(T) <= 8;
// Types that read back as Java int (exactly 32 bits, so nothing is cut) or long.
template <class T>
inline constexpr bool IsJavaInt = IsBoxableInt<T> && sizeof(T) == 4;
template <class T>
inline constexpr bool IsJavaLong = IsBoxableInt<T> && sizeof(T) == 8;
template <class T>
inline constexpr bool AlwaysFalse = false;
}  // namespace detail

class Value {
public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, String, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : data(v) {}
    template <class T>
    requires detail::IsBoxableInt<T> Value(T v) {
        if constexpr (sizeof(T) <= 4) {
            data = static_cast<std::int32_t>(v);
        } else {
            data = static_cast<std::int64_t>(v);
        }
    }
    Value(float v) : data(v) {}
    Value(double v) : data(v) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(std::string_view v) : data(std::string(v)) {}
    // A nullable String: an empty optional is Java null.
    Value(std::optional<std::string> v) {
        if (v) data = std::move(*v);
    }
    // A null pointer is Java null, not an empty string.
    Value(const char* v);
    Value(char* v) : Value(static_cast<const char*>(v)) {}
    // Any other pointer would quietly turn into a boolean.
    template <class T>
    Value(T*) = delete;
    Value(const Object& object);
    Value(const Proxy& proxy);

    Kind GetKind() const { return static_cast<Kind>(data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // Java's name of a kind: "null", "boolean", "int", "long", "float", "double", "String",
    // "Object".
    static std::string_view KindName(Kind kind);
    // The Java type of this value: the kind name, or the class name of an object.
    std::string TypeName() const;
    // Type and value, for messages: `int 5`, `String "abc"`, `null`, `android.os.Bundle object`.
    std::string Describe() const;

    // True when as<T>() would succeed.
    template <class T>
    bool Fits() const noexcept;
    // True when the value is of T's own kind (null counts for Object and optional string);
    // overload resolution prefers such exact matches over widening ones.
    template <class T>
    bool IsExactly() const noexcept;
    template <class T>
    T as() const;

    // The value converted to `kind` by the same widening rules (null stays null for String and
    // Object); a JavaException when it does not fit. Typed static fields use it.
    Value ConvertedTo(Kind kind) const;

    // Same kind and same value; objects compare by identity, as Java's == does.
    bool operator==(const Value& other) const;

private:
    [[noreturn]] void ThrowCast(std::string_view wanted) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 std::shared_ptr<ObjectImpl>>
        data;
};

namespace detail {
// The Java type a C++ type stands for, for messages.
template <class T>
constexpr std::string_view JavaTypeName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Value>)
        return "any";
    else if constexpr (std::is_same_v<U, bool>)
        return "boolean";
    else if constexpr (IsJavaInt<U>)
        return "int";
    else if constexpr (IsJavaLong<U>)
        return "long";
    else if constexpr (std::is_same_v<U, float>)
        return "float";
    else if constexpr (std::is_same_v<U, double>)
        return "double";
    else if constexpr (std::is_same_v<U, std::string>)
        return "String";
    else if constexpr (std::is_same_v<U, std::optional<std::string>>)
        return "String";
    else if constexpr (std::is_same_v<U, Object>)
        return "Object";
    else
        static_assert(AlwaysFalse<U>, "not a type that crosses the Java bridge");
}

// The result of a call or field read, converted to R with a message that names the member.
[[noreturn]] void ThrowResultMismatch(const Value& value, std::string_view owner,
                                      std::string_view member, std::string_view wanted);

template <class R, class OwnerName>
R ResultAs(Value value, const OwnerName& ownerName, std::string_view member) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, Value>) {
        return value;
    } else {
        if (!value.Fits<R>()) ThrowResultMismatch(value, ownerName(), member, JavaTypeName<R>());
        return value.as<R>();
    }
}
}  // namespace detail

template <class T>
bool Value::Fits() const noexcept {
    using U = std::remove_cvref_t<T>;
    const Kind k = GetKind();
    if constexpr (std::is_same_v<U, Value>)
        return true;
    else if constexpr (std::is_same_v<U, bool>)
        return k == Kind::Bool;
    else if constexpr (detail::IsJavaInt<U>)
        return k == Kind::Int;
    else if constexpr (detail::IsJavaLong<U>)
        return k == Kind::Int || k == Kind::Long;
    else if constexpr (std::is_same_v<U, float>)
        return k == Kind::Int || k == Kind::Long || k == Kind::Float;
    else if constexpr (std::is_same_v<U, double>)
        return k == Kind::Int || k == Kind::Long || k == Kind::Float || k == Kind::Double;
    else if constexpr (std::is_same_v<U, std::string>)
        return k == Kind::String;
    else if constexpr (std::is_same_v<U, std::optional<std::string>>)
        return k == Kind::String || k == Kind::Null;
    else if constexpr (std::is_same_v<U, Object>)
        return k == Kind::Object || k == Kind::Null;
    else
        static_assert(detail::AlwaysFalse<U>, "not a type that crosses the Java bridge");
}

template <class T>
bool Value::IsExactly() const noexcept {
    using U = std::remove_cvref_t<T>;
    const Kind k = GetKind();
    if constexpr (std::is_same_v<U, Value>)
        return false;  // "any" is never the best match
    else if constexpr (std::is_same_v<U, bool>)
        return k == Kind::Bool;
    else if constexpr (detail::IsJavaInt<U>)
        return k == Kind::Int;
    else if constexpr (detail::IsJavaLong<U>)
        return k == Kind::Long;
    else if constexpr (std::is_same_v<U, float>)
        return k == Kind::Float;
    else if constexpr (std::is_same_v<U, double>)
        return k == Kind::Double;
    else
        return Fits<U>();  // String, optional string and Object have no widening
}

template <class T>
T Value::as() const {
    using U = std::remove_cvref_t<T>;
    if (!Fits<U>()) ThrowCast(detail::JavaTypeName<U>());
    if constexpr (std::is_same_v<U, Value>) {
        return *this;
    } else if constexpr (std::is_same_v<U, bool>) {
        return std::get<bool>(data);
    } else if constexpr (detail::IsJavaInt<U>) {
        return static_cast<U>(std::get<std::int32_t>(data));
    } else if constexpr (detail::IsJavaLong<U> || std::is_floating_point_v<U>) {
        switch (GetKind()) {
            case Kind::Int:
                return static_cast<U>(std::get<std::int32_t>(data));
            case Kind::Long:
                return static_cast<U>(std::get<std::int64_t>(data));
            case Kind::Float:
                return static_cast<U>(std::get<float>(data));
            default:
                return static_cast<U>(std::get<double>(data));
        }
    } else if constexpr (std::is_same_v<U, std::string>) {
        return std::get<std::string>(data);
    } else if constexpr (std::is_same_v<U, std::optional<std::string>>) {
        if (IsNull()) return std::nullopt;
        return std::get<std::string>(data);
    } else {
        static_assert(std::is_same_v<U, Object>);
        // Spelt with U so that Object need only be complete where this is used.
        if (IsNull()) return U();
        return U(std::get<std::shared_ptr<ObjectImpl>>(data));
    }
}

}  // namespace engine::java

// Object's own header needs Value complete, and reading a Value as an Object needs Object, so
// whichever of the two is included first brings in the other.
#include "engine/java/Object.h"
