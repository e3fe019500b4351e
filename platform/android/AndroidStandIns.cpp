// The activity, the application and its vibrator, the toasts, what the desktop does with the
// intents it is asked to start, and the record of it all.
#include "platform/android/AndroidStandIns.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/java/Activity.h"
#include "engine/java/ClassRegistry.h"
#include "engine/java/JavaException.h"
#include "engine/java/StandIn.h"
#include "engine/render/Overlay.h"
#include "engine/render/ScreenCapture.h"
#include "platform/android/BridgeRecord.h"
#include "platform/android/Intent.h"

namespace platform::android {

namespace {

namespace java = engine::java;
using detail::Note;
using Kind = BridgeCall::Kind;

constexpr const char* kApplicationClass = "android.app.Application";
constexpr const char* kVibratorClass = "android.os.Vibrator";
constexpr const char* kToastClass = "android.widget.Toast";
constexpr std::string_view kFileScheme = "file://";

// Guarded by its lock: a stand-in may be called on an SDK thread (an ad asking for the
// activity) while the main thread plays.
struct Record {
    // Held only for short reads and writes of the rings. It is not recursive, so code that holds
    // it must not call Keep, Read, Total or Note.
    std::mutex mutex;
    detail::Ring<BridgeCall, kKept> calls;
    detail::Ring<Vibration, kKept> vibrations;
    detail::Ring<std::string, kKept> toasts;
    detail::Ring<std::string, kKept> opened;
    detail::Ring<std::string, kKept> refused;
    detail::Ring<std::string, kKept> shared;
};

// Created on first use and separate from the registration, so the record outlives Unregister and a
// later Register adds to it.
Record& TheRecord() {
    static Record record;
    return record;
}

void Keep(detail::Ring<std::string, kKept>& ring, std::string_view text) {
    std::lock_guard lock(TheRecord().mutex);
    ring.Push().assign(text);
}

// Hands out a copy made under the lock, so the caller can walk through it while other threads go
// on adding.
template <class T>
std::vector<T> Read(const detail::Ring<T, kKept>& ring) {
    std::lock_guard lock(TheRecord().mutex);
    return ring.InOrder();
}

// Counts entries that have since been dropped too: after 300 vibrations with kKept at 256,
// VibrationCount gives 300 while Vibrations returns 256.
template <class T>
std::size_t Total(const detail::Ring<T, kKept>& ring) {
    std::lock_guard lock(TheRecord().mutex);
    return ring.Total();
}

// One registration: its options, the toasts on screen and the shares waiting for their file.
struct Registration {
    Options options;
    ToastOverlay toasts;
    // Remembers whether the overlay was really added, so that Unregister removes it only in that
    // case.
    bool overlayAdded = false;
    engine::EventHandle captureListener = 0;
    std::vector<std::string> sharesWaiting;  // screenshot paths not yet written
};

// The one owner of the registration; null means not registered. Java objects handed out earlier
// can outlive it, so the functions that use it test the pointer on each call.
std::unique_ptr<Registration>& Live() {
    static std::unique_ptr<Registration> live;
    return live;
}

// A toast raised by the desktop itself (the share's answer), as makeText and show would.
void ShowToast(const std::string& text, int duration) {
    Registration* r = Live().get();
    if (!r) return;
    // Only a toast the overlay accepts enters the record. Drawing plays no part here, so headless
    // runs record their toasts as well.
    if (r->toasts.Show(text, duration)) Keep(TheRecord().toasts, text);
}

// Only a saved picture is added to the shared files; a failed one leaves nothing but its toast.
void TellShared(const std::string& path, bool saved) {
    if (saved) {
        Keep(TheRecord().shared, path);
        ShowToast("Screenshot saved to " + path, ToastOverlay::kLengthLong);
    } else {
        ShowToast("The screenshot could not be saved", ToastOverlay::kLengthShort);
    }
}

// Hears of every finished capture, but answers only for paths that Share put on the waiting list;
// other screenshots pass without a toast.
void OnCaptured(const engine::ScreenCapture::Result& result) {
    Registration* r = Live().get();
    if (!r) return;
    auto& waiting = r->sharesWaiting;
    const auto it = std::find(waiting.begin(), waiting.end(), result.path);
    if (it == waiting.end()) return;
    waiting.erase(it);
    TellShared(result.path, result.ok);
}

void OpenWebAddress(const IntentObject& intent) {
    // Data that is missing or is not a Uri gives an empty address, which goes through the same
    // check as any other.
    const auto* uri = dynamic_cast<const UriObject*>(intent.data.Impl().get());
    const std::string address = uri ? uri->Text() : std::string();
    const std::string why = WhyNotOpenable(address);
    Registration* r = Live().get();
    // The check comes before the launcher is looked at, so a refused address is recorded even
    // where there is no browser.
    if (!why.empty()) {
        engine::Log::Warning("browser: not opening \"" + Printable(address) + "\": " + why);
        Keep(TheRecord().refused, address);
        return;
    }
    if (!r || !r->options.openWebAddress) {
        engine::Log::Info("browser: no browser here; not opening " + address);
        return;
    }
    std::string error;
    if (!r->options.openWebAddress(address, error)) {
        engine::Log::Warning("browser: " + address + " could not be opened: " + error);
        return;
    }
    // Reached only when the launcher reported success, so an address that failed to open is logged
    // but not recorded as opened.
    Keep(TheRecord().opened, address);
}

// The desktop's "share sheet": the screenshot is already where the intent points; the player
// is told where once the capture is written.
void Share(const IntentObject& send) {
    const auto* stream =
        dynamic_cast<const UriObject*>(send.ObjectExtra(kExtraStream).Impl().get());
    if (!stream || stream->Text().rfind(kFileScheme, 0) != 0) {
        engine::Log::Warning("share: only a saved file can be shared on this desktop");
        return;
    }
    const std::string path = stream->Text().substr(kFileScheme.size());
    engine::Log::Info("share: \"" + Printable(send.StringExtra(kExtraTitle).value_or("")) +
                      "\" \"" + Printable(send.StringExtra(kExtraText).value_or("")) + "\" with " +
                      path);
    Registration* r = Live().get();
    // The file is still being written, so whether it will be saved is not known yet; OnCaptured
    // gives the player the answer later.
    if (engine::ScreenCapture::IsPending(path)) {
        if (r) r->sharesWaiting.push_back(path);
        return;
    }
    const auto& last = engine::ScreenCapture::Last();
    std::error_code ec;
    // If the latest capture was of this path, its own result decides, even if an older file of
    // that name is on disk. For any other path the file's presence decides, and the error code
    // overload makes a failed lookup count as not saved instead of throwing.
    const bool saved =
        last && last->path == path ? last->ok : std::filesystem::is_regular_file(path, ec);
    TellShared(path, saved);
}

// Chooses by the intent's action. A chooser is unwrapped by one level and only around SEND; a
// chooser around VIEW, like any unknown action, ends in the exception Android raises when no
// activity fits, so the caller's error handling runs as on a device.
void StartActivity(const java::Object& intentObject) {
    const IntentObject* intent = IntentObject::Of(intentObject);
    if (!intent) throw java::JavaException::NullPointer("startActivity needs an Intent");
    if (intent->action == kActionView) return OpenWebAddress(*intent);
    if (intent->action == kActionSend) return Share(*intent);
    if (intent->action == kActionChooser) {
        const IntentObject* target = IntentObject::Of(intent->ObjectExtra(kExtraIntent));
        if (target && target->action == kActionSend) return Share(*target);
    }
    throw java::JavaException("android.content.ActivityNotFoundException",
                              "No Activity found to handle " + intent->Describe());
}

java::Object MakeVibrator() {
    auto vibrator = std::make_shared<java::StandInObject>(kVibratorClass);
    vibrator->Def("vibrate", [](std::int64_t ms) {
        // Note takes and releases the record's lock by itself, so it has to run before the lock
        // below; calling it with the lock held would deadlock.
        Note(Kind::Method, kVibratorClass, "vibrate", {ms});
        Record& record = TheRecord();
        std::lock_guard lock(record.mutex);
        record.vibrations.Push() = {ms, engine::Time::time()};
    });
    vibrator->Def("hasVibrator", [] {
        Note(Kind::Method, kVibratorClass, "hasVibrator");
        return true;
    });
    vibrator->Def("cancel", [] { Note(Kind::Method, kVibratorClass, "cancel"); });
    return java::Object(vibrator);
}

java::Object MakeApplication() {
    auto application = std::make_shared<java::StandInObject>(kApplicationClass);
    const java::Object vibrator = MakeVibrator();
    application->Def("getSystemService", [vibrator](std::string name) {
        Note(Kind::Method, kApplicationClass, "getSystemService", {name});
        // Every request gets the same vibrator, and any other service name gets a Java null.
        return name == "vibrator" ? vibrator : java::Object();
    });
    // The application is its own context; kept weakly, so it does not own itself.
    std::weak_ptr<java::StandInObject> self = application;
    application->Def("getApplicationContext", [self] {
        Note(Kind::Method, kApplicationClass, "getApplicationContext");
        return java::Object(self.lock());
    });
    return java::Object(application);
}

java::Object MakeActivity() {
    const std::string cls(java::kActivityClassName);
    auto activity = std::make_shared<java::StandInObject>(cls);
    // One application is shared by both getters below, so getApplication and getApplicationContext
    // return the same object.
    const java::Object application = MakeApplication();
    activity->Def("getApplication", [cls, application] {
        Note(Kind::Method, cls, "getApplication");
        return application;
    });
    activity->Def("getApplicationContext", [cls, application] {
        Note(Kind::Method, cls, "getApplicationContext");
        return application;
    });
    activity->Def("runOnUiThread", [cls](java::Object runnable) {
        // Noted before the null test, so a call that ends in the exception still appears in the
        // record.
        Note(Kind::Method, cls, "runOnUiThread", {runnable});
        if (runnable.IsNull()) throw java::JavaException::NullPointer("runOnUiThread(null)");
        runnable.Call("run");
    });
    activity->Def("startActivity", [cls](java::Object intent) {
        Note(Kind::Method, cls, "startActivity", {intent});
        StartActivity(intent);
    });
    return java::Object(activity);
}

// Building a toast shows nothing; text and duration wait in the closures until show is called. A
// toast kept past Unregister still notes its calls, but ShowToast then finds no registration and
// does nothing.
java::Object MakeToast(std::string text, int duration) {
    auto toast = std::make_shared<java::StandInObject>(kToastClass);
    toast->Def("show", [text, duration] {
        Note(Kind::Method, kToastClass, "show");
        ShowToast(text, duration);
    });
    toast->Def("cancel", [] {
        Note(Kind::Method, kToastClass, "cancel");
        if (Registration* r = Live().get()) r->toasts.Cancel();
    });
    toast->Def("getDuration", [duration] {
        Note(Kind::Method, kToastClass, "getDuration");
        return duration;
    });
    return java::Object(toast);
}

void RegisterClasses() {
    auto activityClass =
        std::make_shared<detail::NotedClass>(std::string(java::kActivityClassName));
    // The activity is built once per registration and stored as the field's value, so the game
    // gets the same activity each time it reads the field.
    activityClass->Field(std::string(java::kActivityField), java::Value::Kind::Object,
                         MakeActivity());
    java::ClassRegistry::Register(activityClass->Name(), activityClass);

    auto toastClass = std::make_shared<detail::NotedClass>(kToastClass);
    // The text is optional so that a Java null can arrive: it is noted as given and shown as an
    // empty toast. A null context throws, as it does for a missing Intent in startActivity.
    toastClass->Static("makeText", [](java::Object context, std::optional<std::string> text,
                                      std::int32_t duration) {
        Note(Kind::Static, kToastClass, "makeText", {context, text, duration});
        if (context.IsNull()) throw java::JavaException::NullPointer("makeText without a context");
        return MakeToast(text.value_or(""), duration);
    });
    toastClass->Field("LENGTH_SHORT", java::Value::Kind::Int, ToastOverlay::kLengthShort);
    toastClass->Field("LENGTH_LONG", java::Value::Kind::Int, ToastOverlay::kLengthLong);
    java::ClassRegistry::Register(kToastClass, toastClass);

    RegisterIntentClasses();
}

}  // namespace

namespace detail {

void Note(BridgeCall::Kind kind, std::string_view owner, std::string_view member,
          std::initializer_list<java::Value> args) {
    // The whole call is filled in under the lock, so a thread reading Calls() cannot see one half
    // written.
    std::lock_guard lock(TheRecord().mutex);
    BridgeCall& call = TheRecord().calls.Push();
    call.kind = kind;
    call.owner.assign(owner);
    call.member.assign(member);
    call.args.assign(args.begin(), args.end());
}

}  // namespace detail

void Register(Options options) {
    // Makes a second Register replace the first, instead of leaving two capture listeners and two
    // overlays behind.
    Unregister();
    auto r = std::make_unique<Registration>();
    r->options = std::move(options);
    r->captureListener = engine::ScreenCapture::Done().Add(OnCaptured);
    if (r->options.drawToasts) {
        // The overlay list is given the address of a member, which stays valid because moving the
        // unique_ptr into Live() does not move the registration itself.
        engine::Overlays::Add(&r->toasts);
        r->overlayAdded = true;
    }
    Live() = std::move(r);
    RegisterClasses();
}

void Unregister() {
    std::unique_ptr<Registration>& live = Live();
    // With nothing registered this does nothing, which lets Register call it every time.
    if (!live) return;
    java::ClassRegistry::Unregister(java::kActivityClassName);
    java::ClassRegistry::Unregister(kToastClass);
    UnregisterIntentClasses();
    // The overlay and the capture listener are taken off before the reset, since the overlay list
    // holds a pointer into the registration that is destroyed there.
    if (live->overlayAdded) engine::Overlays::Remove(&live->toasts);
    engine::ScreenCapture::Done().Remove(live->captureListener);
    live.reset();
}

bool IsRegistered() {
    return Live() != nullptr;
}

std::vector<BridgeCall> Calls() {
    return Read(TheRecord().calls);
}
std::vector<Vibration> Vibrations() {
    return Read(TheRecord().vibrations);
}
std::size_t VibrationCount() {
    return Total(TheRecord().vibrations);
}
std::vector<std::string> ToastsShown() {
    return Read(TheRecord().toasts);
}
std::size_t ToastCount() {
    return Total(TheRecord().toasts);
}
std::vector<std::string> OpenedAddresses() {
    return Read(TheRecord().opened);
}
std::vector<std::string> RefusedAddresses() {
    return Read(TheRecord().refused);
}
std::vector<std::string> SharedFiles() {
    return Read(TheRecord().shared);
}
void ClearRecord() {
    Record& r = TheRecord();
    // One lock covers all six rings, so no call from another thread can be recorded halfway
    // through the clearing.
    std::lock_guard lock(r.mutex);
    r.calls.Clear();
    r.vibrations.Clear();
    r.toasts.Clear();
    r.opened.Clear();
    r.refused.Clear();
    r.shared.Clear();
}

// The pointer leads into the live registration: do not keep it across Register or Unregister, as
// both destroy the toasts it points to.
ToastOverlay* Toasts() {
    Registration* r = Live().get();
    return r ? &r->toasts : nullptr;
}

}  // namespace platform::android
