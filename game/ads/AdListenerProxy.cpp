// Dispatch of listener calls to the stored actions (see the header for the threading rules).
#include "game/ads/AdListenerProxy.h"

#include <stdexcept>
#include <string>

namespace Qelt {
namespace java = engine::java;

// Answers a Java listener call by finding the method's name in a table, checking the argument
// count and running the action at the same index. The handler holds its own reference to the
// shared block, which must therefore be initialised before `proxy`. SetActions and ClearActions
// swap the whole list under the mutex.
AdListenerProxy::AdListenerProxy(std::string_view interfaceName, std::vector<Method> methods)
    : shared(std::make_shared<Shared>()),
      proxy(std::string(interfaceName),
            [shared = shared, name = std::string(interfaceName)](
                std::string_view method, std::span<const java::Value> args) -> java::Value {
                for (std::size_t i = 0; i < shared->methods.size(); ++i) {
                    if (shared->methods[i].name != method) continue;
                    // The first entry with the name decides: a wrong count goes straight to
                    // NoSuchMethod without trying later entries.
                    if (shared->methods[i].argCount != args.size()) break;
                    Action action;
                    {
                        std::lock_guard lock(shared->mutex);
                        action = shared->actions[i];
                    }
                    if (action) action();
                    return {};
                }
                java::Proxy::NoSuchMethod(name, method, args.size());
            }) {
    // Sized before the next line moves `methods` away.
    shared->actions.resize(methods.size());
    shared->methods = std::move(methods);
}

void AdListenerProxy::SetActions(std::vector<Action> actions) {
    if (actions.size() != shared->methods.size()) {
        throw std::invalid_argument("AdListenerProxy::SetActions: wrong number of actions");
    }
    std::lock_guard lock(shared->mutex);
    shared->actions.swap(actions);  // the old actions die with `actions`, after the lock
}

void AdListenerProxy::ClearActions() {
    std::vector<Action> old;  // destroyed after the lock is released
    std::lock_guard lock(shared->mutex);
    old.swap(shared->actions);
    // Refills the list with empty actions, so the handler's index stays in range.
    shared->actions.resize(shared->methods.size());
}

}  // namespace Qelt
