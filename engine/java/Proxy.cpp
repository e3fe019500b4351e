// The proxy object: an ObjectImpl that answers java.lang.Object's methods itself and hands
// every other call to the handler. Its state is set in the constructor and never changes, so
// calls from several threads share nothing mutable.
#include "engine/java/Proxy.h"

#include <cstdint>
#include <exception>
#include <functional>

namespace engine::java {
namespace {
class ProxyObject final : public ObjectImpl {
public:
    ProxyObject(std::string interfaceName, Proxy::Handler handler)
        : interfaceName(std::move(interfaceName)), handler(std::move(handler)) {}

    std::string ClassName() const override { return interfaceName; }

    bool IsInstanceOf(std::string_view className) const override {
        return className == interfaceName || className == "java.lang.Object" ||
               className == "java.lang.reflect.Proxy";
    }

    // A proxy may implement anything its interface declares; only the handler knows.
    bool HasMethod(std::string_view method) const override { return true; }

    Value Invoke(std::string_view method, std::span<const Value> args) override {
        if (method == "toString" && args.empty()) return "Proxy(" + interfaceName + ")";
        if (method == "hashCode" && args.empty()) {
            return static_cast<std::int32_t>(std::hash<const void*>{}(this));
        }
        if (method == "equals" && args.size() == 1) {
            return args[0].Fits<Object>() && args[0].as<Object>().Impl().get() == this;
        }
        if (!handler) Proxy::NoSuchMethod(interfaceName, method, args.size());
        try {
            return handler(method, args);
        } catch (const JavaException&) {
            throw;
        } catch (const std::exception& e) {
            throw JavaException("java.lang.RuntimeException",
                                interfaceName + "." + std::string(method) + ": " + e.what());
        }
    }

private:
    const std::string interfaceName;
    const Proxy::Handler handler;
};
}  // namespace

Proxy::Proxy(std::string interfaceName, Handler handler)
    : interfaceName(interfaceName),
      object(std::make_shared<ProxyObject>(std::move(interfaceName), std::move(handler))) {}

void Proxy::NoSuchMethod(std::string_view interfaceName, std::string_view method,
                         std::size_t argCount) {
    throw JavaException::NoSuchMethod(
        interfaceName, std::string(method) + " with " + std::to_string(argCount) + " argument" +
                           (argCount == 1 ? "" : "s") + " (not implemented by the proxy)");
}

}  // namespace engine::java
