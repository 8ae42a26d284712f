/*
 * Checks web addresses, records the accepted ones and, when a program is set, starts it as a child
 * process with the address as its argument. One mutex guards the program, the record and the list
 * of child process ids. Each started child stays in that list until it is collected, either by the
 * non-blocking sweep that Open and the destructor run or by WaitForChildren, which blocks.
 */
#include "Platform/App/UrlOpener.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "Platform/Engine/Log.h"

extern char** environ;

namespace Platform::App {
namespace {

bool IsControlCharacter(char c) {
    // Plain char may be signed; without the cast a UTF-8 byte such as 0xC3 would be negative and
    // count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// Only the first text is folded, so the second must already be lower case. Different lengths
// compare unequal.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::ranges::equal(text, lowerCase, [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// For log lines: an address with line breaks must not forge further lines.
std::string Printable(std::string_view url) {
    std::string text(url);
    std::ranges::replace_if(text, IsControlCharacter, '?');
    return text;
}

// Pairs init with destroy so that the actions are released on every way out of Open. Copying is
// disabled because a copy would destroy the same actions twice.
class SpawnFileActions {
public:
    SpawnFileActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnFileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

UrlOpener::~UrlOpener() {
    std::lock_guard lock(mutex_);
    ReapFinishedLocked();
}

void UrlOpener::SetProgram(std::optional<std::string> program) {
    std::lock_guard lock(mutex_);
    program_ = std::move(program);
}

std::optional<std::string> UrlOpener::Program() const {
    std::lock_guard lock(mutex_);
    return program_;
}

bool UrlOpener::IsAcceptable(std::string_view url) {
    if (std::ranges::any_of(url, IsControlCharacter)) return false;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return false;
    const std::string_view rest = url.substr(colon + 1);
    return rest.starts_with("//") && rest.size() > 2;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAcceptable(url)) {
        Engine::Log::Warning("[Application] OpenURL refused \"" + Printable(url) +
                             "\": only http and https addresses are opened");
        return false;
    }
    std::lock_guard lock(mutex_);
    ReapFinishedLocked();
    opened_.emplace_back(url);
    if (!program_) return true;

    // The argument vector takes mutable char pointers, so it points into local copies that live
    // until the spawn call returns.
    std::string program = *program_;
    std::string argument(url);
    char* const argv[] = {program.data(), argument.data(), nullptr};
    SpawnFileActions actions;
    ::posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int result = ::posix_spawnp(&child, program.c_str(), actions.Get(), nullptr, argv, environ);
    if (result != 0) {
        Engine::Log::Error("[Application] OpenURL could not start " + program + ": " +
                           std::generic_category().message(result));
        // Still true: the result reports that the address was accepted and recorded, not that the
        // program started.
        return true;
    }
    children_.push_back(child);
    return true;
}

std::vector<std::string> UrlOpener::OpenedUrls() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

void UrlOpener::ClearOpenedUrls() {
    std::lock_guard lock(mutex_);
    opened_.clear();
}

void UrlOpener::WaitForChildren() {
    std::vector<pid_t> children;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out under the lock lets the waiting below run unlocked, so other threads
        // can keep calling Open. Children started after the swap are not waited for.
        children.swap(children_);
    }
    for (const pid_t child : children) {
        // A signal can interrupt the wait before the child ends, so EINTR tries again.
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void UrlOpener::ReapFinishedLocked() {
    // With WNOHANG, waitpid gives 0 while the child runs, and just those ids are kept. An id that
    // was collected now, or that can no longer be waited for, is dropped. The caller must hold
    // mutex_.
    std::erase_if(children_, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace Platform::App
