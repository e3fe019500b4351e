// The whole Java bridge in one include: values, objects, classes, the class registry, proxies,
// the stand-in helpers and the current activity.
#pragma once

#include "engine/java/Activity.h"
#include "engine/java/Class.h"
#include "engine/java/ClassRegistry.h"
#include "engine/java/JavaException.h"
#include "engine/java/Object.h"
#include "engine/java/Proxy.h"
#include "engine/java/StandIn.h"
#include "engine/java/Value.h"
