// Cutting UTF-8 texts by characters and by a byte budget: never inside a
// character, and a stray byte counts as one character of its own.

#include <gtest/gtest.h>

#include <string>

#include "Scripts/Base/Tool/Utf8Characters.h"

namespace {

TEST(Utf8CharactersTest, PrefixLengthKeepsWholeCharactersWithinTheBudget) {
    const std::string han = "\xE7\x89\x88";        // one three-byte character
    const std::string stray = "\x80\x80\x80\x80";  // continuation bytes that lead nothing
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::size_t expected;
    };
    const Case cases[] = {
        {"", 4, 0},
        {"abc", 5, 3},
        {"abc", 2, 2},
        {"ab" + han, 4, 2},           // the character would cross the budget: left out whole
        {"ab" + han, 5, 5},           // ends exactly at the budget
        {han + han, 3, 3},
        {han, 0, 0},
        {stray, 3, 3},                // each stray byte is a character by itself
        {"a\xE7\x89" + std::string("b"), 3, 3},  // a sequence cut short: its bytes count one by one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Characters::PrefixLength(c.text, c.maxBytes), c.expected)
            << c.text.size() << " bytes, budget " << c.maxBytes;
    }
}

}  // namespace
