// The Android side of the game on the desktop and headless: stand-ins for the Java classes the
// game calls through the bridge, with the class and method names Android gives them.
//
//   com.ballhop.app.GameActivity   static field currentActivity: the activity, which has
//                                  getApplication, getApplicationContext, runOnUiThread and
//                                  startActivity
//   android.app.Application        getSystemService("vibrator"), getApplicationContext
//   android.os.Vibrator            vibrate(long), hasVibrator, cancel
//   android.widget.Toast           makeText(context, text, duration), show, cancel;
//                                  LENGTH_SHORT 0, LENGTH_LONG 1
//   android.content.Intent         new Intent(action), setData, addCategory, setType,
//                                  putExtra, createChooser, the ACTION_, CATEGORY_ and EXTRA_
//                                  names, and getters for what was put in
//   android.net.Uri                parse(text), toString, getScheme
//
// What the desktop does with them:
// - a vibration is an event kept in the record; nothing shakes;
// - a toast is drawn over the game by a ToastOverlay (when toasts are drawn) and its text is
//   kept in the record; headless the queue still runs on the game clock;
// - startActivity with a VIEW intent opens the address in the desktop's browser through the
//   launcher given at registration, for http and https addresses only (WebOpener.h); any other
//   is refused with one log line. Without a launcher (headless, tests) nothing is started;
// - startActivity with a SEND intent (in a chooser) shares the saved screenshot: the desktop
//   has no share sheet, so the player is told in a toast where the picture was saved, once
//   the screen capture of that file is done (or that it could not be saved);
// - runOnUiThread runs the Runnable at once: the game's main thread is the desktop's UI
//   thread.
//
// Every call the stand-ins receive is noted (class, member, arguments, in order), with the
// latest kKept of each kind of record kept for tests and reports. The apps call Register()
// once at start-up: the desktop app with the browser launcher and drawn toasts, the simulator
// headless. Main thread only, apart from the record, which any thread may add to and read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/java/Value.h"
#include "platform/android/ToastOverlay.h"
#include "platform/android/WebOpener.h"

namespace platform::android {

struct Options {
    // Opens an address that passed the checks; empty: nothing is opened (headless, tests).
    WebLauncher openWebAddress;
    // Whether toasts are drawn over the game (an engine::Overlay); headless they are not.
    bool drawToasts = true;
};

// Registers the stand-ins in the Java class registry (again, if they were).
void Register(Options options = {});
// Unregisters them and takes the toasts off the screen; the record stays.
void Unregister();
bool IsRegistered();

// One call received: a static method, a constructor, an instance method or a static field
// read.
struct BridgeCall {
    enum class Kind { Static, New, Method, Field };
    Kind kind = Kind::Method;
    std::string owner;   // the Java class
    std::string member;  // the method or field name ("<init>" for a constructor)
    std::vector<engine::java::Value> args;
};

struct Vibration {
    std::int64_t ms = 0;
    double at = 0;  // the game time it was asked for
};

inline constexpr std::size_t kKept = 256;

// The record, oldest first.
std::vector<BridgeCall> Calls();
std::vector<Vibration> Vibrations();
std::size_t VibrationCount();            // including those no longer kept
std::vector<std::string> ToastsShown();  // the texts of the toasts shown
std::size_t ToastCount();
std::vector<std::string> OpenedAddresses();  // handed to the browser
std::vector<std::string> RefusedAddresses();
std::vector<std::string> SharedFiles();  // screenshots the player was told about
void ClearRecord();

// The toasts on screen; null while the stand-ins are not registered.
ToastOverlay* Toasts();

// Android's names of the intent actions and extras.
inline constexpr const char* kActionView = "android.intent.action.VIEW";
inline constexpr const char* kActionSend = "android.intent.action.SEND";
inline constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
inline constexpr const char* kCategoryBrowsable = "android.intent.category.BROWSABLE";
inline constexpr const char* kExtraStream = "android.intent.extra.STREAM";
inline constexpr const char* kExtraText = "android.intent.extra.TEXT";
inline constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
inline constexpr const char* kExtraIntent = "android.intent.extra.INTENT";

}  // namespace platform::android
