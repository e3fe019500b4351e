// AndroidToast: makeText and show through the bridge, a log line where there is no Android.
#include "game/device/AndroidToast.h"

#include <deque>

#include "engine/core/Log.h"
#include "engine/java/Class.h"
#include "engine/java/JavaException.h"
#include "engine/java/Object.h"
#include "game/device/AndroidUtil.h"

namespace {

constexpr std::string_view kToastClass = "android.widget.Toast";

struct ShownRecord {
    std::deque<std::string> texts;
    std::size_t count = 0;
};

// The function-local static is built on first use, so the record needs no set-up call.
ShownRecord& Record() {
    static ShownRecord record;
    return record;
}

void Remember(const std::string& text) {
    ShownRecord& record = Record();
    record.texts.push_back(text);
    // Drops the oldest text once the limit is passed, while count keeps rising: after 65 toasts,
    // 64 texts remain and count is 65.
    if (record.texts.size() > AndroidToast::kShownKept) record.texts.pop_front();
    ++record.count;
}

}  // namespace

void AndroidToast::Toast(std::string str, eToastType type) {
    using engine::java::Class;
    using engine::java::Object;
    const Class toastClass = Class::Find(kToastClass);
    // Without the toast class the logged text still counts as shown, and no activity is asked for.
    if (!toastClass) {
        engine::Log::Info("toast: " + str);
        Remember(str);
        return;
    }
    try {
        const Object context = AndroidUtil::currentActivity().Call<Object>("getApplicationContext");
        const Object toast =
            toastClass.CallStatic<Object>("makeText", context, str, static_cast<int>(type));
        toast.Call("show");
        // Reached only when the Java calls did not throw, so a failed toast is logged but not
        // recorded.
        Remember(str);
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning("toast not shown (" + std::string(e.what()) + "): " + str);
    }
}

std::vector<std::string> AndroidToast::Shown() {
    const ShownRecord& record = Record();
    return {record.texts.begin(), record.texts.end()};
}

std::size_t AndroidToast::ShownCount() {
    return Record().count;
}

void AndroidToast::ClearShown() {
    // Assigning a fresh record resets the total along with the texts.
    Record() = ShownRecord{};
}
