/*
 * Fetches the Android application context by way of the current activity; the application context
 * lives as long as the process, whereas an activity can be destroyed earlier.
 */
#include "SDKs/AgeRating/Native/AndroidContext.h"

#include "Platform/Java/JavaClass.h"
#include "Platform/Java/JavaPlayer.h"

namespace AgeRating::Native {

using Platform::Java::JavaClass;
using Platform::Java::JavaObject;
using Platform::Java::JavaPlayer;

JavaObject AndroidContext::ApplicationContext() {
    const JavaObject activity =
        JavaClass::ForName(JavaPlayer::ClassName).GetStatic(JavaPlayer::CurrentActivityField).As<JavaObject>("currentActivity");
    return activity.Call<JavaObject>("getApplicationContext");
}

}  // namespace AgeRating::Native
