// UiCalls: the click sound and the guarded analytics calls of the screens.
#include "game/ui/UiCalls.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/device/AudioManager.h"

namespace UiCalls {

void Click() {
    Sound(AudioManager::kButtonSound);
}

void Sound(std::string_view name) {
    // Without an audio manager the sound is simply skipped.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

bool SdkReady() {
    QeltADHelper* helper = QeltADHelper::Instance();
    // False both when there is no helper and when its environment is not ready yet; callers treat
    // the two alike.
    return helper && helper->IsEnvReady();
}

void Event(std::string_view name) {
    // An event that comes before the SDK is ready is dropped, not kept for later.
    if (!SdkReady()) return;
    try {
        Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning("analytics \"" + std::string(name) + "\" failed: " + e.what());
    }
}

void EventInt(std::string_view name, int value) {
    // Same rules as Event, with a number sent along; StartPanel uses it for the seconds of a stay.
    if (!SdkReady()) return;
    try {
        Qelt::QeltAnalytics::ClickRecordInt(name, value, Qelt::AnalyticsType::logEventThenFlush);
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning("analytics \"" + std::string(name) + "\" failed: " + e.what());
    }
}

}  // namespace UiCalls
