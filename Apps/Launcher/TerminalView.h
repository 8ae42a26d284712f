#pragma once
// The terminal view of the update window. Two ways to show it:
//
//  Live   (a terminal): the window is drawn as a block at the bottom and redrawn
//         in place when it changes; other lines (log echo, the launcher's notes)
//         appear above it. The block:
//             MusicGameDemo                                  V1.0.0/R20250101
//             Downloading resources...
//             [################--------------------]  45.00%
//             1.00MB/10.00MB, Speed:2.00MB/s
//             +-- Network problem
//             | Could not reach the server. Please try again.
//             | [r] Retry   [q] Quit
//             +--
//  Lines  (a pipe or a file, scripts and CI): one line per change, e.g.
//             [update]  45.00% Downloading resources... | 1.00MB/10.00MB, Speed:2.00MB/s
//             [version] V1.0.0/R20250101
//             [dialog] Network problem: Could not reach the server. [Retry]
//         Every change of the progress is printed, in order: shown every state the
//         window went through (ProgressRecorder), the log holds the whole sequence.
//
// The view goes to one stream (stdout), the launcher's notes to another (stderr):
// a script reads the window's progress apart from the diagnostics. On a terminal
// both reach the same screen, so a note is written while the block is erased.
//
// Texts from the window are shown through TerminalText::Printable: a text
// from the network cannot move the cursor or change the terminal.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Apps/Launcher/WindowSnapshot.h"

namespace LauncherApp {

class TerminalView {
public:
    enum class Mode { Live, Lines, Silent };

    struct Style {
        std::string product;    // heading of the live block
        bool showKeys = false;  // key hints under the dialog (a keyboard is attached)
        std::size_t columns = 80;
    };

    // `out` gets the view, `notes` the launcher's notes (they may be the same stream).
    TerminalView(std::ostream& out, std::ostream& notes, Mode mode, Style style);

    Mode mode() const { return mode_; }

    // Shows the window as it is now; `now` (seconds, any steady clock) paces redraws.
    void Show(const WindowSnapshot& snapshot, double now);
    // A line of the launcher's own, on the notes stream (above the live block).
    void Note(std::string_view line);
    // Prints what is still pending and leaves the cursor below the view.
    void Finish();

    // The live block's lines (pure; for tests).
    static std::vector<std::string> RenderBlock(const WindowSnapshot& snapshot, const Style& style);
    // The progress as one line of text: percentage, upper text, " | " and lower text.
    static std::string ProgressText(const WindowSnapshot& snapshot);
    // The Lines mode's progress line: "[update] " and ProgressText.
    static std::string ProgressLine(const WindowSnapshot& snapshot);
    static std::string DialogLine(const DialogSnapshot& dialog);
    // "[#####-----]" with `width` cells between the brackets.
    static std::string ProgressBar(float progress, std::size_t width);

private:
    void ShowLive(const WindowSnapshot& snapshot, double now, bool force);
    void ShowLines(const WindowSnapshot& snapshot);
    void EraseBlock();
    void DrawBlock(const WindowSnapshot& snapshot);

    std::ostream& out_;
    std::ostream& notes_;
    Mode mode_;
    Style style_;
    std::optional<WindowSnapshot> shown_;  // what the view shows now
    std::optional<WindowSnapshot> latest_;
    double lastDraw_ = -1e9;
    std::size_t blockLines_ = 0;  // Live: lines of the block on screen
    // Lines mode: what was last printed of each kind.
    std::optional<std::string> printedProgress_;
    std::optional<std::string> printedVersion_;
    std::optional<DialogSnapshot> printedDialog_;
};

}  // namespace LauncherApp
