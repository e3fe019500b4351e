// The game's current Android activity, as the SDK and Android calls want it.
//
// The activity class of our build is "com.ballhop.app.GameActivity"; it keeps the running
// activity in its static field "currentActivity". Where that class is not registered (tests,
// a build without the Android stand-ins) the activity is a null Object, which the Java side
// receives as null.
#pragma once

#include <string_view>

#include "engine/java/Object.h"

namespace engine::java {

inline constexpr std::string_view kActivityClassName = "com.ballhop.app.GameActivity";
inline constexpr std::string_view kActivityField = "currentActivity";

// The current activity, or a null Object when the activity class is absent. A class that is
// present but broken (no such field, not an object) throws JavaException.
Object CurrentActivity();

}  // namespace engine::java
