// AndroidUtil: the Android pieces the game reaches through the Java bridge. For now the
// current activity (the SDK calls and the toasts hand it to Java) and posting a callback to
// Android's UI thread.
#pragma once

#include <functional>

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
};
