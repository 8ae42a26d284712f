#pragma once
// Measuring and fitting UTF-8 text to terminal columns: East Asian wide
// characters take two columns, combining marks none, control characters are
// dropped from what is shown (texts from the network never move the cursor).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace LauncherApp::TerminalText {

// Columns the text takes on a terminal.
std::size_t DisplayWidth(std::string_view text);

// The text without control characters (C0, DEL, C1; a tab becomes a blank) and
// with invalid UTF-8 bytes replaced by '?'.
std::string Printable(std::string_view text);

// Printable(text) cut to at most `columns` columns, ending in "..." when cut.
std::string Fit(std::string_view text, std::size_t columns);

// Printable(text) broken into lines of at most `columns` columns, at blanks
// where possible (texts without blanks, such as Chinese, break anywhere).
std::vector<std::string> Wrap(std::string_view text, std::size_t columns);

}  // namespace LauncherApp::TerminalText
