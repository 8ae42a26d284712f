#pragma once
// Runtime permissions by their Android names ("android.permission.ACCESS_FINE_LOCATION").
// There is no permission dialog on this platform: nothing is granted unless a
// test grants it, and a request returns at once, is recorded and grants nothing.
// Safe to call from any thread.

#include <string>
#include <string_view>
#include <vector>

namespace Platform::App {

class Permissions {
public:
    static bool HasUserAuthorizedPermission(std::string_view name);
    // Returns before any answer; the answer never arrives here.
    static void RequestUserPermission(std::string_view name);

    // Every request so far, in order (repeats included).
    static std::vector<std::string> Requests();

    // Test controls.
    static void Grant(std::string_view name);
    static void Revoke(std::string_view name);
    // No grants and no recorded requests.
    static void Reset();
};

}  // namespace Platform::App
