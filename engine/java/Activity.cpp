// Reads the current activity from the activity class's static field, looked up on each call
// so that it always reflects the activity now running.
#include "engine/java/Activity.h"

#include "engine/java/Class.h"

namespace engine::java {

Object CurrentActivity() {
    const Class activityClass = Class::Find(kActivityClassName);
    if (!activityClass) return Object();
    return activityClass.GetStatic<Object>(kActivityField);
}

}  // namespace engine::java
