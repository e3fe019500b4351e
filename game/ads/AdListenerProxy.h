// The Java listener behind an ad's events: a proxy of one SDK listener interface whose methods
// each run one stored action.
//
// The SDK calls the listener on a thread of its own, while the main thread may be replacing
// the actions (a new play registers new ones). The actions therefore sit behind a lock of
// their own: a call copies its action under the lock and runs it after releasing it, so an
// action that takes another lock (the ad helper's) cannot deadlock against a registration.
// The actions live in a block shared with the proxy, so the SDK may keep calling a listener
// after the wrapper that made it is gone. An action that is empty does nothing; a method the
// interface does not declare, or a call with the wrong number of arguments, is a JavaException
// back to the SDK.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/java/Proxy.h"

namespace Qelt {

// A parameterless callback. May be empty.
using Action = std::function<void()>;

class AdListenerProxy {
public:
    struct Method {
        std::string_view name;
        std::size_t argCount;
    };

    // `methods[i]` runs action i.
    AdListenerProxy(std::string_view interfaceName, std::vector<Method> methods);

    // Replaces every action; `actions` has one per method, in the methods' order.
    void SetActions(std::vector<Action> actions);
    void ClearActions();

    // The Java object to hand to setAdEventListener.
    const engine::java::Proxy& Listener() const { return proxy; }

private:
    struct Shared {
        std::vector<Method> methods;
        std::mutex mutex;             // guards actions
        std::vector<Action> actions;  // one per method
    };

    std::shared_ptr<Shared> shared;
    engine::java::Proxy proxy;
};

}  // namespace Qelt
