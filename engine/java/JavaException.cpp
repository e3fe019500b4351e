// Builds the bridge's exceptions with messages that name the class and the member involved.
#include "engine/java/JavaException.h"

namespace engine::java {
namespace {
std::string Compose(std::string_view javaClass, std::string_view message) {
    std::string text(javaClass);
    // An empty message leaves the class name alone, with no trailing colon.
    if (!message.empty()) {
        text += ": ";
        text += message;
    }
    return text;
}
}  // namespace

// The base class gets the joined text for what(), while the class name and message are also kept
// apart, so a handler can tell errors apart without parsing.
JavaException::JavaException(std::string_view javaClass, std::string_view message)
    : std::runtime_error(Compose(javaClass, message)), javaClass(javaClass), message(message) {}

JavaException JavaException::ClassNotFound(std::string_view className) {
    return JavaException("java.lang.ClassNotFoundException", className);
}

// The detail is appended as given, prefix included: owner "a.B" with "static run" yields
// "java.lang.NoSuchMethodError: a.B.static run" from what().
JavaException JavaException::NoSuchMethod(std::string_view owner, std::string_view detail) {
    std::string text(owner);
    text += '.';
    text += detail;
    return JavaException("java.lang.NoSuchMethodError", text);
}

JavaException JavaException::NoSuchField(std::string_view owner, std::string_view field) {
    std::string text(owner);
    text += '.';
    text += field;
    return JavaException("java.lang.NoSuchFieldError", text);
}

JavaException JavaException::NullPointer(std::string_view detail) {
    return JavaException("java.lang.NullPointerException", detail);
}

JavaException JavaException::ClassCast(std::string_view detail) {
    return JavaException("java.lang.ClassCastException", detail);
}

}  // namespace engine::java
