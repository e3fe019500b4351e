// AndroidUtil: the Android pieces the game reaches through the Java bridge: the current
// activity (the SDK calls and the toasts hand it to Java), posting a callback to Android's UI
// thread, opening a web address in the browser and sharing a screenshot with a text.
//
// Every call goes through the bridge by class and method name; where the Android classes are
// not there the call is one warning in the log and the game goes on. Main thread only (the
// share's intent itself is built on the UI thread, from copies of its three strings).
#pragma once

#include <functional>
#include <string>

#include "engine/java/Object.h"

class AndroidUtil {
public:
    using runCallback = std::function<void()>;

    // The game's current activity, read from the engine's activity class; a null Object when
    // that class is absent. Throws engine::java::JavaException when the class is broken.
    static engine::java::Object currentActivity();

    // Wraps `cb` as a java.lang.Runnable and hands it to the activity's runOnUiThread; Android
    // then runs it on its UI thread. Throws engine::java::JavaException when there is no
    // activity or the call fails.
    static void runOnUIThread(runCallback cb);

    // Opens `lnk` in the browser: a VIEW intent with the parsed address in the browsable
    // category, started from the current activity. Logs "going to open lnk:" and the address.
    // Which addresses are opened is the activity's business (the desktop's opens only http and
    // https ones).
    static void OpenUrl(std::string lnk);

    // Asks the engine for the screen as "tmp.png" in the persistent data folder, then posts a
    // SEND intent for that file, with `text` and `title`, through a chooser titled "Share".
    // The capture is not awaited: the receiving app reads the file once the player has picked
    // it.
    static void TakeScreenShotAndShare(std::string text, std::string title);

    // The file the shared screenshot is written to.
    static std::string ScreenShotPath();
};
