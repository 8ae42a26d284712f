/*
 * Measures bracket depth in a single loop over the raw text, without recursion, so checking a deep
 * text costs no extra stack.
 */
#include "Platform/Json/JsonNesting.h"

namespace Platform::Json {

bool JsonNesting::Within(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // In "a\"[" the backslash keeps the string open past the inner quote, so the bracket
            // is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With limit 2, "[[1]]" passes and "[[[" stops at its third bracket.
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                // Stray closers stay at zero; a negative depth would hide later openings.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

void JsonNesting::Require(std::string_view text, std::string_view what, int limit) {
    if (!Within(text, limit)) throw JsonNestingError(std::string(what) + " is " + TooDeepText(limit));
}

std::string JsonNesting::TooDeepText(int limit) { return "nested deeper than " + std::to_string(limit) + " levels"; }

}  // namespace Platform::Json
