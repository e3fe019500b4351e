// AndroidToast: Android's short and long system toasts, through the Java bridge.
//
// Toast(text, type) calls the static makeText of "android.widget.Toast" with the activity's
// application context, the text and the type as the duration, then show() on the result,
// from the main thread. Where that class is not there (desktop or headless without the
// Android stand-ins) the text goes to the log as "toast: <text>" instead. A failing Java call
// is one warning in the log; Toast never throws.
//
// Every toast shown (or logged in place of one) is also kept, the latest kShownKept of them,
// for the simulator's report. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class AndroidToast {
public:
    // Passed unchanged as the toast's duration: Android's LENGTH_SHORT and LENGTH_LONG.
    enum class eToastType { eShort = 0, eLong = 1 };

    static constexpr std::size_t kShownKept = 64;

    static void Toast(std::string str, eToastType type);

    // The texts shown in this process, oldest first (at most kShownKept).
    static std::vector<std::string> Shown();
    // How many toasts were shown in this process, including those no longer kept.
    static std::size_t ShownCount();
    static void ClearShown();
};
