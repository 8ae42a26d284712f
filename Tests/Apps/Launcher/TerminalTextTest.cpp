#include "Apps/Launcher/TerminalText.h"

#include <gtest/gtest.h>

namespace LauncherApp::TerminalText {
namespace {

TEST(TerminalTextTest, DisplayWidthCountsWideAndZeroWidthCharacters) {
    struct Case {
        const char* text;
        std::size_t width;
    } cases[] = {
        {"", 0},
        {"Retry", 5},
        {"正在下载", 8},  // four wide characters
        {"V1.0/R2024", 10},
        {"e\xCC\x81", 1},   // e + combining acute
        {"a\x1b[2Jb", 5},   // ESC is dropped, "[2J" stays visible text
        {"\xFF\xFEok", 4},  // two invalid bytes shown as '?'
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

TEST(TerminalTextTest, PrintableDropsControlCharactersSoTextCannotDriveTheTerminal) {
    EXPECT_EQ(Printable("ok\x1b]0;title\x07\r\nnext\tend\x7f"), "ok]0;titlenext end");
    EXPECT_EQ(Printable(std::string("\xC2\x9B") + "31m"), "31m");  // C1 control sequence introducer
    EXPECT_EQ(Printable("\xE6\xAD"), "??");  // a cut UTF-8 sequence
}

TEST(TerminalTextTest, FitCutsAtColumnsNeverInsideAWideCharacter) {
    EXPECT_EQ(Fit("short", 10), "short");
    EXPECT_EQ(Fit("exactly10!", 10), "exactly10!");
    EXPECT_EQ(Fit("a longer line of text", 10), "a longe...");
    // 7 columns for text: three wide characters take 6, the fourth would not fit.
    EXPECT_EQ(Fit("正在下载资源", 10), "正在下...");
    EXPECT_EQ(Fit("anything", 2), "..");
}

TEST(TerminalTextTest, WrapBreaksAtBlanksOrAnywhereInTextWithoutBlanks) {
    EXPECT_EQ(Wrap("Could not reach the server. Please try again.", 16),
              (std::vector<std::string>{"Could not reach", "the server.", "Please try", "again."}));
    EXPECT_EQ(Wrap("网络连接失败请检查网络后重试", 10),
              (std::vector<std::string>{"网络连接失", "败请检查网", "络后重试"}));
    EXPECT_EQ(Wrap("averyveryverylongword x", 8), (std::vector<std::string>{"averyver", "yverylon", "gword x"}));
    EXPECT_EQ(Wrap("", 8), (std::vector<std::string>{""}));
    for (const std::string& line : Wrap("mixed 中文 and English words, 一些很长的中文文本", 9))
        EXPECT_LE(DisplayWidth(line), 9u) << line;
}

}  // namespace
}  // namespace LauncherApp::TerminalText
