// AndroidUtil: the activity, the UI-thread hand-over, the browser and the share sheet, all
// through the Java bridge.
#include "game/device/AndroidUtil.h"

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Time.h"
#include "engine/java/Activity.h"
#include "engine/java/Class.h"
#include "engine/java/JavaException.h"
#include "engine/java/Proxy.h"
#include "engine/java/Value.h"
#include "engine/render/ScreenCapture.h"

namespace {

using engine::java::Class;
using engine::java::Object;

constexpr std::string_view kIntentClass = "android.content.Intent";
constexpr std::string_view kUriClass = "android.net.Uri";
constexpr std::string_view kScreenShotFile = "/tmp.png";

// An address as it may go into a log line.
using engine::Printable;

Object ParseUri(const std::string& location) {
    return Class::ForName(kUriClass).CallStatic<Object>("parse", location);
}

// Builds the SEND intent for the screenshot and starts it through a chooser. Runs on Android's
// UI thread: a failure is logged there, it must not escape into Android.
void StartShare(const std::string& location, const std::string& text, const std::string& title) {
    try {
        const Class intentClass = Class::ForName(kIntentClass);
        const Object intent = intentClass.New("android.intent.action.SEND");
        intent.Call("setType", "image/*");
        // One step at a time: the order of the Java calls must not hang on the order in which
        // C++ evaluates arguments.
        const std::string extraStream = intentClass.GetStatic<std::string>("EXTRA_STREAM");
        const Object uri = ParseUri(location);
        intent.Call("putExtra", extraStream, uri);
        intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), text);
        intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_TITLE"), title);
        const Object chooser = intentClass.CallStatic<Object>("createChooser", intent, "Share");
        AndroidUtil::currentActivity().Call("startActivity", chooser);
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning("the screenshot could not be shared (" + std::string(e.what()) + ")");
    }
}

}  // namespace

Object AndroidUtil::currentActivity() {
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

void AndroidUtil::OpenUrl(std::string lnk) {
    engine::Log::Info("going to open lnk:" + Printable(lnk));
    try {
        const Object intent = Class::ForName(kIntentClass).New("android.intent.action.VIEW");
        intent.Call("setData", ParseUri(lnk));
        intent.Call("addCategory", "android.intent.category.BROWSABLE");
        currentActivity().Call("startActivity", intent);
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning("the web address could not be opened (" + std::string(e.what()) + ")");
    }
}

std::string AndroidUtil::ScreenShotPath() {
    return engine::Application::persistentDataPath + std::string(kScreenShotFile);
}

void AndroidUtil::TakeScreenShotAndShare(std::string text, std::string title) {
    const std::string path = ScreenShotPath();
    engine::ScreenCapture::CaptureScreenshot(path);
    engine::Log::Info(path);
    std::string location = "file://" + path;
    try {
        runOnUIThread([location = std::move(location), text = std::move(text),
                       title = std::move(title)] { StartShare(location, text, title); });
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning("the screenshot could not be shared (" + std::string(e.what()) + ")");
    }
}
