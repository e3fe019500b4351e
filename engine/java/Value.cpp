// Value's non-template parts: boxing of objects, names for messages, conversion for typed
// fields and equality.
#include "engine/java/Value.h"

#include "engine/java/Proxy.h"

namespace engine::java {

Value::Value(const char* v) {
    if (v != nullptr) data = std::string(v);
}

// A null handle leaves data at its null state, so Kind::Object always comes with a non-null
// pointer. TypeName relies on this when it dereferences without a check.
Value::Value(const Object& object) {
    if (!object.IsNull()) data = object.Impl();
}

Value::Value(const Proxy& proxy) : Value(proxy.AsObject()) {}

std::string_view Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "boolean";
        case Kind::Int:
            return "int";
        case Kind::Long:
            return "long";
        case Kind::Float:
            return "float";
        case Kind::Double:
            return "double";
        case Kind::String:
            return "String";
        case Kind::Object:
            return "Object";
    }
    return "?";
}

std::string Value::TypeName() const {
    if (GetKind() == Kind::Object) return std::get<std::shared_ptr<ObjectImpl>>(data)->ClassName();
    return std::string(KindName(GetKind()));
}

std::string Value::Describe() const {
    switch (GetKind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return std::get<bool>(data) ? "boolean true" : "boolean false";
        case Kind::Int:
            return "int " + std::to_string(std::get<std::int32_t>(data));
        case Kind::Long:
            return "long " + std::to_string(std::get<std::int64_t>(data));
        case Kind::Float:
            return "float " + std::to_string(std::get<float>(data));
        case Kind::Double:
            return "double " + std::to_string(std::get<double>(data));
        case Kind::String:
            return "String \"" + std::get<std::string>(data) + "\"";
        case Kind::Object:
            return TypeName() + " object";
    }
    return "?";
}

// Reading String "abc" as an int gives the message: String "abc" cannot be read as int. The Java
// class depends on the value: NullPointerException for null, ClassCastException otherwise.
void Value::ThrowCast(std::string_view wanted) const {
    std::string text = Describe() + " cannot be read as " + std::string(wanted);
    if (IsNull()) throw JavaException::NullPointer(text);
    throw JavaException::ClassCast(text);
}

// Each as<T>() result is boxed again by its C++ type, which gives it the requested kind: int 5
// converted to Double becomes double 5.0, while long 5 converted to Int throws because nothing
// narrows.
Value Value::ConvertedTo(Kind kind) const {
    switch (kind) {
        case Kind::Null:
            if (IsNull()) return *this;
            break;
        case Kind::Bool:
            return as<bool>();
        case Kind::Int:
            return as<std::int32_t>();
        case Kind::Long:
            return as<std::int64_t>();
        case Kind::Float:
            return as<float>();
        case Kind::Double:
            return as<double>();
        case Kind::String:
            // Null has to be handled before as<std::string>(), which rejects it.
            if (IsNull()) return *this;
            return as<std::string>();
        case Kind::Object:
            if (IsNull() || GetKind() == Kind::Object) return *this;
            break;
    }
    // Reached by the cases that break: a non-null value for Null, or a non-object for Object.
    // ThrowCast never returns, so no return statement follows.
    ThrowCast(KindName(kind));
}

bool Value::operator==(const Value& other) const {
    // The variant compares the held alternative first, so int 5 and long 5 differ. Strings compare
    // by content, objects by pointer, two nulls are equal, and a floating-point NaN does not equal
    // itself.
    return data == other.data;
}

namespace detail {
// The counterpart of ThrowCast for results, adding the member that produced the value, as in
// "android.os.Bundle.getInt gave null, expected int".
void ThrowResultMismatch(const Value& value, std::string_view owner, std::string_view member,
                         std::string_view wanted) {
    std::string text = std::string(owner) + "." + std::string(member) + " gave " +
                       value.Describe() + ", expected " + std::string(wanted);
    if (value.IsNull()) throw JavaException::NullPointer(text);
    throw JavaException::ClassCast(text);
}
}  // namespace detail

}  // namespace engine::java
