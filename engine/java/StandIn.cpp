// Overload resolution for stand-in methods, and the static fields of stand-in classes.
#include "engine/java/StandIn.h"

namespace engine::java {
namespace {
// Renders the actual arguments by runtime type, such as "(int, android.os.Bundle)"; a null
// argument shows as "null" and an empty list as "()".
std::string ArgumentTypes(std::span<const Value> args) {
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += args[i].TypeName();
    }
    return text + ")";
}

// The C++ type of each literal picks the boxed kind, which is why Long needs std::int64_t{0}: a
// plain 0 would box as int. String, Object and Null fall to the default and start as null.
Value DefaultOf(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Bool:
            return false;
        case Value::Kind::Int:
            return 0;
        case Value::Kind::Long:
            return std::int64_t{0};
        case Value::Kind::Float:
            return 0.0f;
        case Value::Kind::Double:
            return 0.0;
        default:
            return Value();
    }
}
}  // namespace

std::string MethodTable::SignatureText(std::initializer_list<std::string_view> types) {
    std::string text = "(";
    bool first = true;
    for (std::string_view type : types) {
        if (!first) text += ", ";
        text += type;
        first = false;
    }
    return text + ")";
}

// Appends and never replaces, so defining the same signature twice leaves the earlier overload
// winning in Invoke.
void MethodTable::Add(std::string name, Overload overload) {
    methods[std::move(name)].push_back(std::move(overload));
}

MethodTable& MethodTable::DefRaw(std::string name, RawMethod method) {
    Overload overload;
    // Invoke tests this flag before arity and accepts, which stay at 0 and null for a raw
    // overload; without it the null function pointer could be called.
    overload.anyArguments = true;
    overload.call = std::move(method);
    overload.signature = "(...)";
    Add(std::move(name), std::move(overload));
    return *this;
}

bool MethodTable::Has(std::string_view name) const {
    return methods.find(name) != methods.end();
}

Value MethodTable::Invoke(std::string_view owner, std::string_view name,
                          std::span<const Value> args) const {
    auto it = methods.find(name);
    if (it == methods.end()) {
        throw JavaException::NoSuchMethod(owner, std::string(name) + ArgumentTypes(args));
    }
    // Exact kinds first, so (int) beats (long) for an int; then widening and raw overloads.
    for (bool exact : {true, false}) {
        // Definition order decides within a pass. Given (long) and then (int), an int argument
        // skips (long) in the exact pass and runs (int). Given only (double) and then (long),
        // nothing is exact and the widening pass runs (double), the first that fits.
        for (const Overload& overload : it->second) {
            if (overload.anyArguments) {
                // A raw overload takes whatever reaches it in the second pass, so typed overloads
                // defined after it are reached only by exact matches.
                if (!exact) return overload.call(args);
                continue;
            }
            // Arity is compared first because accepts indexes args by parameter position without a
            // bounds check.
            if (overload.arity == args.size() && overload.accepts(args, exact)) {
                return overload.call(args);
            }
        }
    }
    // Produces text such as "put(int); declared: put(String) put(...)", listing overloads in
    // definition order.
    std::string detail = std::string(name) + ArgumentTypes(args) + "; declared:";
    for (const Overload& overload : it->second) detail += " " + it->first + overload.signature;
    throw JavaException::NoSuchMethod(owner, detail);
}

StandInClass& StandInClass::StaticRaw(std::string method, MethodTable::RawMethod body) {
    statics.DefRaw(std::move(method), std::move(body));
    return *this;
}

StandInClass& StandInClass::Field(std::string field, Value::Kind kind, const Value& initial) {
    // Converting before the lock and the map access means an initial value that does not fit
    // throws with the fields untouched. Declaring a field again replaces both its kind and its
    // value.
    Value value = initial.IsNull() ? DefaultOf(kind) : initial.ConvertedTo(kind);
    std::lock_guard lock(fieldMutex);
    fields[std::move(field)] = FieldSlot{kind, std::move(value)};
    return *this;
}

Value StandInClass::InvokeStatic(std::string_view method, std::span<const Value> args) {
    return statics.Invoke(name, method, args);
}

Value StandInClass::GetStatic(std::string_view field) {
    std::lock_guard lock(fieldMutex);
    auto it = fields.find(field);
    if (it == fields.end()) throw JavaException::NoSuchField(name, field);
    // The copy is made while the lock is still held, so a concurrent SetStatic cannot change the
    // value halfway through the read.
    return it->second.value;
}

// The declared kind is fixed: writing int 5 to a Long field stores long 5, and null is accepted
// only by String, Object and Null fields. If the conversion throws, the old value remains.
void StandInClass::SetStatic(std::string_view field, const Value& value) {
    std::lock_guard lock(fieldMutex);
    auto it = fields.find(field);
    if (it == fields.end()) throw JavaException::NoSuchField(name, field);
    try {
        it->second.value = value.ConvertedTo(it->second.kind);
    } catch (const JavaException& e) {
        // Keeps the Java class of the failure and puts the class and field name in front of the
        // message, since ConvertedTo knows neither.
        throw JavaException(e.JavaClass(), name + "." + std::string(field) + ": " + e.Message());
    }
}

Object StandInClass::New(std::span<const Value> args) {
    if (!constructors.Has("<init>")) throw JavaException::NoSuchMethod(name, "<init>");
    // A constructor lambda that returns null yields a null Object; a result that is not an object
    // throws ClassCastException.
    return constructors.Invoke(name, "<init>", args).as<Object>();
}

StandInObject& StandInObject::DefRaw(std::string method, MethodTable::RawMethod body) {
    methods.DefRaw(std::move(method), std::move(body));
    return *this;
}

// Only the names listed here match, so a parent interface has to be added separately.
StandInObject& StandInObject::Implements(std::string interfaceName) {
    interfaces.push_back(std::move(interfaceName));
    return *this;
}

bool StandInObject::IsInstanceOf(std::string_view name) const {
    if (ObjectImpl::IsInstanceOf(name)) return true;
    for (const std::string& interfaceName : interfaces) {
        if (interfaceName == name) return true;
    }
    return false;
}

Value StandInObject::Invoke(std::string_view method, std::span<const Value> args) {
    return methods.Invoke(className, method, args);
}

}  // namespace engine::java
