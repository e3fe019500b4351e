// The one error type of the Java bridge: a Java exception that crossed into C++. It carries
// the Java exception's class name ("java.lang.NoSuchMethodError") apart from its message, and
// what() reads like Java's Throwable.toString(): "<class>: <message>".
//
// The bridge raises it for a missing class, method or field, a wrong argument count or type,
// a call on a null object and a result of the wrong type; stand-in classes raise it for their
// own failures. Any other C++ exception leaving a stand-in or a proxy handler is turned into
// one (as java.lang.RuntimeException) at the bridge, so callers only ever catch this type.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::java {

class JavaException : public std::runtime_error {
public:
    JavaException(std::string_view javaClass, std::string_view message);

    // The Java exception's class name, e.g. "java.lang.NullPointerException".
    const std::string& JavaClass() const { return javaClass; }
    // The message alone, without the class name.
    const std::string& Message() const { return message; }

    // The bridge's standard failures; `owner` is the Java class (or interface) name.
    static JavaException ClassNotFound(std::string_view className);
    static JavaException NoSuchMethod(std::string_view owner, std::string_view detail);
    static JavaException NoSuchField(std::string_view owner, std::string_view field);
    static JavaException NullPointer(std::string_view detail);
    static JavaException ClassCast(std::string_view detail);

private:
    std::string javaClass;
    std::string message;
};

}  // namespace engine::java
