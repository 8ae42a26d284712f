/*
 * Keeps one process-wide record of granted permission names and of the requests made, behind a
 * single mutex that each method holds while it touches either. Requests go to a list that the
 * permission check does not consult, so only Grant can turn a check true.
 */
#include "Platform/App/Permissions.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace Platform::App {
namespace {

struct PermissionState {
    std::mutex mutex;
    // The transparent std::less<> lets contains and find take a string_view without building a
    // std::string.
    std::set<std::string, std::less<>> granted;
    std::vector<std::string> requests;
};

PermissionState& State() {
    static PermissionState state;
    return state;
}

}  // namespace

bool Permissions::HasUserAuthorizedPermission(std::string_view name) {
    PermissionState& state = State();
    std::lock_guard lock(state.mutex);
    return state.granted.contains(name);
}

void Permissions::RequestUserPermission(std::string_view name) {
    PermissionState& state = State();
    std::lock_guard lock(state.mutex);
    state.requests.emplace_back(name);
}

std::vector<std::string> Permissions::Requests() {
    PermissionState& state = State();
    std::lock_guard lock(state.mutex);
    return state.requests;
}

void Permissions::Grant(std::string_view name) {
    PermissionState& state = State();
    std::lock_guard lock(state.mutex);
    state.granted.emplace(name);
}

void Permissions::Revoke(std::string_view name) {
    PermissionState& state = State();
    std::lock_guard lock(state.mutex);
    // Revoking a name that was not granted changes nothing.
    if (const auto found = state.granted.find(name); found != state.granted.end()) state.granted.erase(found);
}

void Permissions::Reset() {
    PermissionState& state = State();
    std::lock_guard lock(state.mutex);
    state.granted.clear();
    state.requests.clear();
}

}  // namespace Platform::App
