#pragma once
// Opens web addresses with the desktop's opener program.
//
// Only http and https addresses without control characters are accepted. The
// program is started with posix_spawnp and an argument vector {program, url},
// never through a shell, so nothing in the address is interpreted. Every
// accepted address is recorded. With no program set (the default) addresses are
// only recorded, which is what tests want; the launcher sets "xdg-open".
// A failing spawn is logged as an error, never thrown.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace Platform::App {

class UrlOpener {
public:
    static constexpr const char* DesktopOpener = "xdg-open";

    UrlOpener() = default;
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Program name (looked up on PATH) or path; std::nullopt records without spawning.
    void SetProgram(std::optional<std::string> program);
    std::optional<std::string> Program() const;

    // True when the address was accepted (and recorded); a refusal logs a warning.
    bool Open(std::string_view url);

    static bool IsAcceptable(std::string_view url);

    std::vector<std::string> OpenedUrls() const;
    void ClearOpenedUrls();

    // Waits for every started program to end (tests); finished ones are also
    // collected at each Open, so no zombie processes pile up.
    void WaitForChildren();

private:
    void ReapFinishedLocked();

    mutable std::mutex mutex_;
    std::optional<std::string> program_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

}  // namespace Platform::App
