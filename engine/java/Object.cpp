// Object dispatch: the null check, and the rule that only JavaException leaves a call.
#include "engine/java/Object.h"

#include <exception>

namespace engine::java {

// Matches by name alone, so a superclass or interface counts only where an override adds it, as
// StandInObject and ProxyObject do.
bool ObjectImpl::IsInstanceOf(std::string_view className) const {
    return className == ClassName() || className == "java.lang.Object";
}

std::string Object::ClassName() const {
    return impl ? impl->ClassName() : "null";
}

bool Object::IsInstanceOf(std::string_view className) const {
    return impl != nullptr && impl->IsInstanceOf(className);
}

std::string Object::ToString() const {
    if (!impl) return "null";
    // Asked first because invoking an unknown method throws. HasMethod ignores arity, so an object
    // whose toString only takes arguments still throws on the next line.
    if (!impl->HasMethod("toString")) return impl->ClassName();
    return Call<std::optional<std::string>>("toString").value_or("null");
}

Value Object::Invoke(std::string_view method, std::span<const Value> args) const {
    if (!impl) {
        throw JavaException::NullPointer("Attempt to invoke method '" + std::string(method) +
                                         "' on a null object reference");
    }
    try {
        return impl->Invoke(method, args);
    } catch (const JavaException&) {
        // Must stay ahead of the std::exception handler: JavaException derives from
        // std::runtime_error, so it would otherwise be rewrapped and lose its Java class.
        throw;
    } catch (const std::exception& e) {
        throw JavaException("java.lang.RuntimeException",
                            impl->ClassName() + "." + std::string(method) + ": " + e.what());
    }
}

}  // namespace engine::java
