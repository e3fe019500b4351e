// VibrateHD: short vibrations of the phone through Android's vibrator service, reached over
// the Java bridge. Each named strength does nothing unless the player has vibration on
// (PlayerInfo.isVibrate is 1); Vibrate(tm) itself does not look at the setting.
//
// The vibrator service is looked up on the first vibration (activity → getApplication →
// getSystemService("vibrator")) and kept for the life of the process. Where there is no
// Android activity (desktop, headless) the phone has no vibrator: nothing is called and
// nothing is logged, so a landing costs nothing there. A failing Java call is one warning in
// the log and the game goes on; the lookup is tried again on the next vibration.
#pragma once

#include <cstdint>

#include "engine/java/Object.h"

class VibrateHD {
public:
    // Android's vibrator service; null until the first vibration that finds it.
    static inline engine::java::Object vibrateManager;

    static void MinimumVibrate();  // 15 ms
    static void SmallVibrate();    // 35 ms: a combo point, a colour point or a gem
    static void MediumVibrate();   // 55 ms
    static void LargeVibrate();    // 85 ms: game over
    // The engine's default handheld vibration (kHandheldMs).
    static void HandelVibrate();
    // `tm` milliseconds, whatever the setting.
    static void Vibrate(std::int64_t tm);

    // The length the engine gives a plain handheld vibration.
    static constexpr std::int64_t kHandheldMs = 400;

    // Drops the kept service (tests swap the Android stand-ins between cases).
    static void Forget() { vibrateManager = engine::java::Object(); }

private:
    static void VibrateIfOn(std::int64_t tm);
};
