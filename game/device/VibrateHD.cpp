// VibrateHD: the setting check, the one-time service lookup and the vibrate call.
#include "game/device/VibrateHD.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "game/device/AndroidUtil.h"
#include "game/profile/PlayerInfo.h"

void VibrateHD::MinimumVibrate() {
    VibrateIfOn(15);
}
void VibrateHD::SmallVibrate() {
    VibrateIfOn(35);
}
void VibrateHD::MediumVibrate() {
    VibrateIfOn(55);
}
void VibrateHD::LargeVibrate() {
    VibrateIfOn(85);
}
void VibrateHD::HandelVibrate() {
    VibrateIfOn(kHandheldMs);
}

// A missing PlayerInfo counts as vibration off, and so does any stored value other than 1.
void VibrateHD::VibrateIfOn(std::int64_t tm) {
    const PlayerInfo* info = PlayerInfo::Instance();
    if (!info || info->isVibrate != 1) return;
    Vibrate(tm);
}

void VibrateHD::Vibrate(std::int64_t tm) {
    using engine::java::Object;
    // The try block spans the lookup as well as the vibrate call, so a JavaException from either
    // ends here as a warning. If the vibrate call itself fails, the service already found stays in
    // vibrateManager and is used again next time.
    try {
        if (vibrateManager.IsNull()) {
            const Object activity = AndroidUtil::currentActivity();
            if (activity.IsNull()) return;  // no phone, no vibrator
            const Object application = activity.Call<Object>("getApplication");
            vibrateManager = application.Call<Object>("getSystemService", "vibrator");
            if (vibrateManager.IsNull()) {
                engine::Log::Warning("vibration: the phone has no vibrator service");
                return;
            }
        }
        // The 64-bit tm corresponds to the Java long that Vibrator.vibrate takes.
        vibrateManager.Call("vibrate", tm);
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning("vibration failed: " + std::string(e.what()));
    }
}
