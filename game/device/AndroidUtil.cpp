// AndroidUtil: the activity and the UI-thread hand-over, both through the Java bridge.
#include "game/device/AndroidUtil.h"

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "engine/java/Activity.h"
#include "engine/java/Proxy.h"
#include "engine/java/Value.h"

engine::java::Object AndroidUtil::currentActivity() {
    return engine::java::CurrentActivity();
}

void AndroidUtil::runOnUIThread(runCallback cb) {
    using engine::java::Proxy;
    using engine::java::Value;
    // The callback is shared, not copied per run: Android may keep the Runnable and run it on
    // its own thread after this returns.
    auto callback = std::make_shared<runCallback>(std::move(cb));
    const Proxy runnable("java.lang.Runnable",
                         [callback](std::string_view method, std::span<const Value> args) -> Value {
                             if (method != "run" || !args.empty()) {
                                 Proxy::NoSuchMethod("java.lang.Runnable", method, args.size());
                             }
                             if (*callback) (*callback)();
                             return {};
                         });
    currentActivity().Call("runOnUiThread", runnable);
}
