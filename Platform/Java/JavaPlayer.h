#pragma once
// The engine's player class on the Java side and what it publishes: the static
// field holding the activity that hosts the game, whose getApplicationContext
// gives the application context.

#include <string_view>

namespace Platform::Java {

struct JavaPlayer {
    static constexpr std::string_view ClassName = "com.gameruntime.player.RuntimePlayer";
    static constexpr std::string_view CurrentActivityField = "currentActivity";
};

}  // namespace Platform::Java
