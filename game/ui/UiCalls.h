// UiCalls: what nearly every button of the screens does besides its own work: the click
// sound "1007_Switch (9)", and analytics events, which are sent only while the ad SDK's
// environment is ready (otherwise skipped, and the rest of the handler still runs). A Java
// call that fails while the environment is ready costs one warning, never the handler.
#pragma once

#include <string_view>

namespace UiCalls {

// The click sound, through the AudioManager (silent while sound is off).
void Click();
// Any sound by name.
void Sound(std::string_view name);
// Whether the ad SDK's environment is ready.
bool SdkReady();
// "name", sent with logEventThenFlush.
void Event(std::string_view name);
// "name" with a number, sent with logEventThenFlush.
void EventInt(std::string_view name, int value);

}  // namespace UiCalls
