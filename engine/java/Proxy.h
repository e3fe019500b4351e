// A Java interface implemented on the C++ side: the game's listeners for SDK events.
//
//     Proxy listener("org.nimbo.quell.reward.RewardAd$RewardEventListener",
//                    [](std::string_view method, std::span<const Value> args) -> Value {
//                        ...
//                        return {};
//                    });
//     ad.Call("setAdEventListener", listener);
//
// A Proxy boxes as the Java object that implements the interface (`AsObject()`), so the Java
// side keeps it, checks it with instanceof and calls its methods like any other object. Every
// call except the three of java.lang.Object goes to the handler with the method name and the
// boxed arguments; toString, hashCode and equals(Object) are answered here, as Java's own
// proxies do for any interface. The handler reports an unknown method by throwing
// JavaException (see `NoSuchMethod`); other exceptions from it reach the Java caller as
// java.lang.RuntimeException.
//
// Threads: the Java side may call the proxy from any thread, at the same time as the main
// thread. The proxy holds nothing mutable, so that is safe; whether the handler is safe to run
// on that thread is the caller's business. Copies of a Proxy are the same Java object.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/java/Object.h"
#include "engine/java/Value.h"

namespace engine::java {

class Proxy {
public:
    using Handler = std::function<Value(std::string_view method, std::span<const Value> args)>;

    // An empty handler makes a proxy whose every interface method is missing.
    Proxy(std::string interfaceName, Handler handler);

    const std::string& InterfaceName() const { return interfaceName; }
    // The Java object implementing the interface.
    const Object& AsObject() const { return object; }
    operator const Object&() const { return object; }

    // What a handler throws for a method it does not implement.
    [[noreturn]] static void NoSuchMethod(std::string_view interfaceName, std::string_view method,
                                          std::size_t argCount);

private:
    std::string interfaceName;
    Object object;
};

}  // namespace engine::java
