/*
 * Draws snapshots of the update window, either as a block redrawn in place or as log lines,
 * depending on the mode. Show keeps the snapshot and hands it to ShowLive or ShowLines. The live
 * path lays the window out with RenderBlock and remembers how many lines it wrote, so that
 * EraseBlock can climb back over them. Note takes the block away, writes its line and draws the
 * block again. Finish belongs at the end: it draws a change that the redraw pace was still holding
 * back.
 */
#include "Apps/Launcher/TerminalView.h"

#include <algorithm>
#include <cmath>

#include "Apps/Launcher/TerminalText.h"
#include "Platform/Engine/GccFalsePositives.h"

namespace LauncherApp {
namespace {

using TerminalText::DisplayWidth;
using TerminalText::Fit;
using TerminalText::Printable;

// In seconds, the unit of `now` in Show.
constexpr double LiveRedrawInterval = 1.0 / 30;

// RenderBlock adds "[q] Quit" to the same row, so no button may take 'q'.
char KeyOf(DialogButton button) {
    switch (button) {
        case DialogButton::Update: return 'u';
        case DialogButton::Retry: return 'r';
        case DialogButton::Download: return 'd';
        case DialogButton::Cancel: return 'c';
    }
    return '?';
}

std::string ButtonList(const DialogSnapshot& dialog) {
    std::string list;
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    for (DialogButton button : dialog.buttons) list += "[" + std::string(DialogButtonName(button)) + "]";
    RUNTIME_GCC_FALSE_POSITIVE_END
    return list.empty() ? "[no buttons]" : list;
}

}  // namespace

TerminalView::TerminalView(std::ostream& out, std::ostream& notes, Mode mode, Style style)
    : out_(out), notes_(notes), mode_(mode), style_(std::move(style)) {
    // RenderBlock subtracts from the column count in unsigned arithmetic, so a tiny width would
    // wrap to a huge one. It applies the same floor itself, because it is static and takes any
    // style.
    style_.columns = std::max<std::size_t>(style_.columns, 20);
}

std::string TerminalView::ProgressBar(float progress, std::size_t width) {
    // std::clamp lets NaN through, and rounding NaN gives no usable cell count. The clamp also
    // keeps `filled` within `width`, so the subtraction below cannot wrap.
    const float clamped = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    // Rounds to the nearest cell, halves upwards: 0.25 of 10 cells is 2.5, drawn as 3 '#' and 7
    // '-'.
    const auto filled = static_cast<std::size_t>(std::lround(clamped * static_cast<float>(width)));
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    return "[" + std::string(filled, '#') + std::string(width - filled, '-') + "]";
    RUNTIME_GCC_FALSE_POSITIVE_END
}

std::vector<std::string> TerminalView::RenderBlock(const WindowSnapshot& snapshot, const Style& style) {
    // A line that wrapped would take two rows, while EraseBlock counts it as one.
    const std::size_t columns = std::max<std::size_t>(style.columns, 20) - 1;  // never touch the last column
    std::vector<std::string> lines;

    // Heading: the product on the left, the version label on the right.
    const std::string version = Fit(snapshot.versionText, columns / 2);
    // The version gets at most half the row and the product what is left less one blank, so the
    // gap is at least 1. With 19 usable columns: 9 for the version, 9 for the product, 1 between
    // them.
    const std::string product = Fit(style.product, columns - DisplayWidth(version) - 1);
    const std::size_t gap = columns - DisplayWidth(product) - DisplayWidth(version);
    lines.push_back(product + std::string(gap, ' ') + version);

    lines.push_back(Fit(snapshot.upText, columns));
    const std::string value = Fit(snapshot.valueText, 10);
    const std::size_t barWidth = std::min<std::size_t>(50, columns - 3 - 10);
    lines.push_back(ProgressBar(snapshot.progress, barWidth) + "  " + value);
    lines.push_back(Fit(snapshot.downText, columns));

    if (snapshot.dialog) {
        const DialogSnapshot& dialog = *snapshot.dialog;
        lines.push_back(Fit("+-- " + dialog.title, columns));
        // Two columns narrower, for the "| " put before each line.
        for (const std::string& line : TerminalText::Wrap(dialog.description, columns - 2))
            lines.push_back("| " + line);
        std::string buttons;
        for (DialogButton button : dialog.buttons) {
            if (!buttons.empty()) buttons += "   ";
            RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
            if (style.showKeys) buttons += "[" + std::string(1, KeyOf(button)) + "] ";
            RUNTIME_GCC_FALSE_POSITIVE_END
            buttons += DialogButtonName(button);
        }
        // The quit hint appears even for a dialog without buttons.
        if (style.showKeys) buttons += (buttons.empty() ? "" : "   ") + std::string("[q] Quit");
        lines.push_back(Fit("| " + buttons, columns));
        lines.push_back("+--");
    }
    return lines;
}

std::string TerminalView::ProgressText(const WindowSnapshot& snapshot) {
    std::string text = Printable(snapshot.valueText);
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    if (!snapshot.upText.empty()) text += " " + Printable(snapshot.upText);
    RUNTIME_GCC_FALSE_POSITIVE_END
    if (!snapshot.downText.empty()) text += " | " + Printable(snapshot.downText);
    return text;
}

std::string TerminalView::ProgressLine(const WindowSnapshot& snapshot) { return "[update] " + ProgressText(snapshot); }

std::string TerminalView::DialogLine(const DialogSnapshot& dialog) {
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    return "[dialog] " + Printable(dialog.title) + ": " + Printable(dialog.description) + " " + ButtonList(dialog);
    RUNTIME_GCC_FALSE_POSITIVE_END
}

void TerminalView::Show(const WindowSnapshot& snapshot, double now) {
    // Stored in every mode and before the pace can drop the snapshot, so Finish has the newest
    // state.
    latest_ = snapshot;
    if (mode_ == Mode::Live)
        ShowLive(snapshot, now, false);
    else if (mode_ == Mode::Lines)
        ShowLines(snapshot);
}

void TerminalView::Note(std::string_view line) {
    if (mode_ == Mode::Silent) return;
    if (mode_ == Mode::Live) EraseBlock();
    out_.flush();  // the erase reaches the screen before the note
    notes_ << Printable(line) << "\n";
    notes_.flush();
    // Redraws what was on screen, not latest_: a change held back by the pace stays held back.
    if (mode_ == Mode::Live && shown_) DrawBlock(*shown_);
    out_.flush();
}

void TerminalView::Finish() {
    if (!latest_) return;
    // Forced, so the 0 is not weighed against the last draw. ShowLines needs no such flag, as it
    // skips whatever it has already printed.
    if (mode_ == Mode::Live)
        ShowLive(*latest_, 0, true);
    else if (mode_ == Mode::Lines)
        ShowLines(*latest_);
    out_.flush();
}

void TerminalView::ShowLive(const WindowSnapshot& snapshot, double now, bool force) {
    // Comes before the force check, so Finish leaves a block that is already current alone.
    if (shown_ && *shown_ == snapshot) return;
    // A dialog appearing or going is drawn at once; number changes wait for the pace.
    const bool dialogChanged = !shown_ || shown_->dialog != snapshot.dialog;
    // After a draw at 1.000 s, a new percentage at 1.020 s is skipped and one at 1.040 s is drawn.
    // Skipped snapshots are not queued; the next Show brings a newer one.
    if (!force && !dialogChanged && now - lastDraw_ < LiveRedrawInterval) return;
    // Must precede DrawBlock, which overwrites the line count of the old block.
    EraseBlock();
    DrawBlock(snapshot);
    shown_ = snapshot;
    lastDraw_ = now;
    out_.flush();
}

void TerminalView::EraseBlock() {
    // Up to the block's first line, then clear to the end of the screen.
    if (blockLines_ > 0) out_ << "\r\x1b[" << blockLines_ << "A\x1b[J";
    // Without the reset, a second erase would climb into the output above the block.
    blockLines_ = 0;
}

void TerminalView::DrawBlock(const WindowSnapshot& snapshot) {
    const auto lines = RenderBlock(snapshot, style_);
    for (const std::string& line : lines) out_ << line << "\n";
    // The cursor now stands one row below the block, exactly this many rows under its first line.
    blockLines_ = lines.size();
}

void TerminalView::ShowLines(const WindowSnapshot& snapshot) {
    if (!printedVersion_ || *printedVersion_ != snapshot.versionText) {
        if (!snapshot.versionText.empty()) out_ << "[version] " << Printable(snapshot.versionText) << "\n";
        // An empty version is remembered too, though nothing is printed for it.
        printedVersion_ = snapshot.versionText;
    }
    // Every change is printed: a log of the run shows each state the window went through.
    const std::string progress = ProgressLine(snapshot);
    if (progress != printedProgress_) {
        out_ << progress << "\n";
        printedProgress_ = progress;
    }
    if (printedDialog_ != snapshot.dialog) {
        if (snapshot.dialog) out_ << DialogLine(*snapshot.dialog) << "\n";
        // A dialog that goes away prints nothing but clears this, so the same dialog is printed
        // again when it returns.
        printedDialog_ = snapshot.dialog;
    }
    out_.flush();
}

}  // namespace LauncherApp
