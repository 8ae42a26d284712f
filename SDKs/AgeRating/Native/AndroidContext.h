#pragma once
// The application context, reached the way the engine's Java player publishes
// it: its static "currentActivity", then getApplicationContext(). Throws
// Platform::Java::JavaError when any step fails (no JVM, no player, no activity).

#include "Platform/Java/JavaObject.h"

namespace AgeRating::Native {

class AndroidContext {
public:
    AndroidContext() = delete;

    static Platform::Java::JavaObject ApplicationContext();
};

}  // namespace AgeRating::Native
