#include "Apps/Launcher/TerminalView.h"

#include <sstream>

#include <gtest/gtest.h>

namespace LauncherApp {
namespace {

WindowSnapshot Downloading(float progress, const std::string& value, const std::string& down) {
    WindowSnapshot snapshot;
    snapshot.progress = progress;
    snapshot.upText = "Downloading resources...";
    snapshot.valueText = value;
    snapshot.downText = down;
    snapshot.versionText = "V1.0.0/R20240501";
    return snapshot;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TerminalViewTest, ProgressBarFillsItsCellsByTheProgress) {
    EXPECT_EQ(TerminalView::ProgressBar(0.0f, 10), "[----------]");
    EXPECT_EQ(TerminalView::ProgressBar(0.44f, 10), "[####------]");
    EXPECT_EQ(TerminalView::ProgressBar(0.45f, 10), "[#####-----]");  // to the nearest cell
    EXPECT_EQ(TerminalView::ProgressBar(1.0f, 10), "[##########]");
    EXPECT_EQ(TerminalView::ProgressBar(3.0f, 4), "[####]");
    EXPECT_EQ(TerminalView::ProgressBar(-1.0f, 4), "[----]");
}

TEST(TerminalViewTest, BlockShowsTheWindowAndADialogWithKeyHints) {
    WindowSnapshot snapshot = Downloading(0.5f, "50.00%", "1.00MB/2.00MB");
    snapshot.dialog =
        DialogSnapshot{"Network problem", "Could not reach the server. Please try again.", {DialogButton::Retry}};
    const TerminalView::Style style{"Demo", true, 40};
    const auto lines = TerminalView::RenderBlock(snapshot, style);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0].substr(0, 4), "Demo");
    EXPECT_EQ(lines[0].substr(lines[0].size() - 16), "V1.0.0/R20240501");
    EXPECT_EQ(lines[1], "Downloading resources...");
    EXPECT_EQ(lines[2], TerminalView::ProgressBar(0.5f, 26) + "  50.00%");
    EXPECT_EQ(lines[3], "1.00MB/2.00MB");
    EXPECT_EQ(lines[4], "+-- Network problem");
    EXPECT_EQ(lines[5], "| Could not reach the server. Please");  // wrapped inside the 39 columns
    EXPECT_EQ(lines[6], "| try again.");
    EXPECT_EQ(lines[7], "| [r] Retry   [q] Quit");
    for (const auto& line : lines) EXPECT_LE(line.size(), 39u) << line;  // never the last column
}

TEST(TerminalViewTest, LinesModePrintsEveryProgressChangeInOrder) {
    std::ostringstream out;
    TerminalView view(out, out, TerminalView::Mode::Lines, {"Demo", false, 80});
    WindowSnapshot checking = Downloading(0.1f, "10.00%", "");
    checking.upText = "Checking the version...";
    checking.versionText = "";
    view.Show(checking, 0.0);
    view.Show(Downloading(0.2f, "20.00%", "1/5"), 0.0);  // within the same instant, all the same
    view.Show(Downloading(0.3f, "30.00%", "2/5"), 0.0);
    view.Show(Downloading(0.3f, "30.00%", "2/5"), 0.1);  // no change: nothing
    view.Show(Downloading(0.4f, "40.00%", "3/5"), 0.1);
    view.Finish();
    EXPECT_EQ(LinesOf(out.str()), (std::vector<std::string>{
                                      "[update] 10.00% Checking the version...",
                                      "[version] V1.0.0/R20240501",
                                      "[update] 20.00% Downloading resources... | 1/5",
                                      "[update] 30.00% Downloading resources... | 2/5",
                                      "[update] 40.00% Downloading resources... | 3/5",
                                  }));
}

TEST(TerminalViewTest, LinesModePrintsEachNewDialogOnce) {
    std::ostringstream out;
    TerminalView view(out, out, TerminalView::Mode::Lines, {"Demo", false, 80});
    WindowSnapshot snapshot = Downloading(0.0f, "0.00%", "");
    snapshot.dialog = DialogSnapshot{"Download", "Get 150.00MB?", {DialogButton::Download, DialogButton::Cancel}};
    view.Show(snapshot, 0.0);
    view.Show(snapshot, 0.1);
    snapshot.dialog.reset();
    view.Show(snapshot, 0.2);
    const auto lines = LinesOf(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "[dialog] Download: Get 150.00MB? [Download][Cancel]");
}

TEST(TerminalViewTest, LiveModeRedrawsInPlaceAndKeepsNotesAboveTheBlock) {
    std::ostringstream out;
    TerminalView view(out, out, TerminalView::Mode::Live, {"Demo", false, 60});
    view.Show(Downloading(0.2f, "20.00%", ""), 0.0);
    view.Note("[launcher] hello");
    view.Show(Downloading(0.3f, "30.00%", ""), 1.0);
    const std::string text = out.str();
    // Each redraw goes back over the four lines of the block and clears below.
    EXPECT_NE(text.find("\r\x1b[4A\x1b[J[launcher] hello\n"), std::string::npos);
    EXPECT_NE(text.rfind("30.00%"), std::string::npos);
    EXPECT_LT(text.find("[launcher] hello"), text.rfind("20.00%"));  // the block comes back under the note
}

// The window's view on one stream (stdout), the launcher's notes on the other (stderr).
TEST(TerminalViewTest, NotesGoToTheirOwnStreamInBothModes) {
    for (const auto mode : {TerminalView::Mode::Lines, TerminalView::Mode::Live}) {
        std::ostringstream out, notes;
        TerminalView view(out, notes, mode, {"Demo", false, 60});
        view.Show(Downloading(0.2f, "20.00%", ""), 0.0);
        view.Note("[launcher] the last error: boom");
        view.Finish();
        EXPECT_EQ(notes.str(), "[launcher] the last error: boom\n");
        EXPECT_EQ(out.str().find("boom"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("20.00%"), std::string::npos);
    }
}

TEST(TerminalViewTest, TextsFromTheNetworkCannotCarryEscapeSequences) {
    WindowSnapshot snapshot = Downloading(0.0f, "0.00%", "evil\x1b[2J\x1b]0;pwned\x07");
    snapshot.dialog = DialogSnapshot{"t\x1b[31m", "d", {}};
    for (const auto& line : TerminalView::RenderBlock(snapshot, {"Demo", false, 80}))
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    EXPECT_EQ(TerminalView::ProgressLine(snapshot).find('\x1b'), std::string::npos);
    EXPECT_EQ(TerminalView::DialogLine(*snapshot.dialog).find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace LauncherApp
