/*
 * Measures and cuts UTF-8 text by terminal columns instead of bytes. The public functions all
 * start from Glyphs, which decodes the text, replaces or drops what should not reach a terminal
 * and gives each remaining character its width. Because they share that step, the width that
 * DisplayWidth reports is the width of what Printable returns, and Fit and Wrap never cut inside a
 * character.
 */
#include "Apps/Launcher/TerminalText.h"

#include <cstdint>

namespace LauncherApp::TerminalText {
namespace {

struct Glyph {
    std::string bytes;
    std::size_t width = 0;
};

// Decodes one UTF-8 sequence at `at`; returns its length (1 for an invalid byte,
// with `valid` false).
std::size_t Decode(std::string_view text, std::size_t at, char32_t& codePoint, bool& valid) {
    // Through unsigned char, because a plain char may be signed and bytes from 0x80 up would then
    // turn negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    valid = true;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length, its low bits the start of the value. `minimum` is
    // the smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07, minimum = 0x10000;
    if (length == 0 || at + length > text.size()) {
        valid = false;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            valid = false;
            // Skips just the lead byte, so decoding resumes at the next one: C3 41 gives "?" and
            // then "A".
            return 1;
        }
        // Each further byte adds six bits: E4 B8 AD goes from 4 to 0x138 to 0x4E2D.
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        valid = false;
        return 1;
    }
    codePoint = value;
    return length;
}

// These take no column of their own; the last two are the zero-width space and joiner.
bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200B || c == 0x200D;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Dropping ESC disarms colour and cursor sequences, though their printable rest stays: ESC "[31m"
// shows as "[31m". Newlines go too, so Wrap does not break at them.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

std::vector<Glyph> Glyphs(std::string_view text) {
    std::vector<Glyph> glyphs;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        bool valid = true;
        const std::size_t length = Decode(text, at, c, valid);
        if (!valid) {
            glyphs.push_back({"?", 1});
        } else if (c == '\t') {
            // One blank, since a real tab's width depends on the cursor's column.
            glyphs.push_back({" ", 1});
        } else if (!IsControl(c)) {
            const std::size_t width = IsCombining(c) ? 0 : IsWide(c) ? 2 : 1;
            glyphs.push_back({std::string(text.substr(at, length)), width});
        }
        at += length;
    }
    return glyphs;
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (const Glyph& glyph : Glyphs(text)) width += glyph.width;
    return width;
}

std::string Printable(std::string_view text) {
    std::string out;
    for (const Glyph& glyph : Glyphs(text)) out += glyph.bytes;
    return out;
}

// The result is never wider than `columns`, but may be narrower: six columns turn "abcdefgh" into
// "abc...", while four columns leave one beside the dots, too few for a two-column character.
std::string Fit(std::string_view text, std::size_t columns) {
    const std::vector<Glyph> glyphs = Glyphs(text);
    std::size_t total = 0;
    for (const Glyph& glyph : glyphs) total += glyph.width;
    std::string out;
    if (total <= columns) {
        for (const Glyph& glyph : glyphs) out += glyph.bytes;
        return out;
    }
    static constexpr std::string_view Ellipsis = "...";
    // Also keeps the unsigned subtraction below from wrapping around.
    if (columns < Ellipsis.size()) return std::string(Ellipsis.substr(0, columns));
    std::size_t used = 0;
    for (const Glyph& glyph : glyphs) {
        if (used + glyph.width > columns - Ellipsis.size()) break;
        out += glyph.bytes;
        used += glyph.width;
    }
    return out + std::string(Ellipsis);
}

// Fills lines greedily and breaks after the last blank, or inside a word that has none before it.
// "one two three" in 9 columns overflows at "h": the line "one two t" is cut after byte 8, "one
// two" is stored, and "t" starts the next line with width 9 - 8 = 1.
std::vector<std::string> Wrap(std::string_view text, std::size_t columns) {
    if (columns == 0) columns = 1;
    std::vector<std::string> lines;
    std::string line;
    std::size_t lineWidth = 0;
    // Where the last blank of the current line ends: the line may break there.
    std::size_t breakBytes = std::string::npos;
    std::size_t breakWidth = 0;
    const auto trimmed = [](std::string chunk) {
        while (!chunk.empty() && chunk.back() == ' ') chunk.pop_back();
        return chunk;
    };
    for (const Glyph& glyph : Glyphs(text)) {
        // A loop, because the carried rest plus a wide character may still be too long. An empty
        // line ends it, so a character wider than `columns` gets placed anyway.
        while (lineWidth + glyph.width > columns && !line.empty()) {
            // A blank that overflows ends the line as it stands: the word before it is complete
            // and need not move down.
            if (breakBytes != std::string::npos && breakBytes < line.size() && glyph.bytes != " ") {
                std::string rest = line.substr(breakBytes);
                lines.push_back(trimmed(line.substr(0, breakBytes)));
                line = std::move(rest);
                lineWidth -= breakWidth;
            } else {
                lines.push_back(trimmed(line));
                line.clear();
                lineWidth = 0;
            }
            // The offset belonged to the line just stored.
            breakBytes = std::string::npos;
        }
        // Blanks at the very start of the text are kept, as `lines` is still empty there.
        if (glyph.bytes == " " && line.empty() && !lines.empty()) continue;  // no blank at the start of a line
        line += glyph.bytes;
        lineWidth += glyph.width;
        if (glyph.bytes == " ") {
            breakBytes = line.size();
            breakWidth = lineWidth;
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Empty or all-blank text still yields one empty line, so the result is never empty.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

}  // namespace LauncherApp::TerminalText
