#pragma once
// How deeply a JSON text nests its arrays and objects, measured before it is
// parsed. Every reader of outside JSON (replies, manifests, saved files,
// scenes, tables) refuses a text that nests deeper than its limit: the
// document model's writer and comparisons recurse once per level, so an
// unbounded text can exhaust the stack long after the parse succeeded.

#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Json {

// A text nested deeper than the reader allows.
class JsonNestingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonNesting {
public:
    // Far beyond anything the runtime's own formats use (they nest a few levels).
    static constexpr int DefaultLimit = 64;

    // Whether no array or object of text lies deeper than limit levels (the
    // top-level value is level 1). Brackets inside strings do not count. Text
    // that is not JSON may pass; the parser refuses it then.
    static bool Within(std::string_view text, int limit = DefaultLimit);

    // Throws JsonNestingError naming `what` when the text nests too deeply.
    static void Require(std::string_view text, std::string_view what, int limit = DefaultLimit);

    // "nested deeper than 64 levels", for readers that word their own errors.
    static std::string TooDeepText(int limit = DefaultLimit);
};

}  // namespace Platform::Json
