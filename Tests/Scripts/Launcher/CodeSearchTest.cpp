// The reply-code search: JSON first (own members before nested ones, depth
// first, at most eight levels down), then the pattern over the raw body.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Tests/Scripts/Launcher/LauncherHarness.h"

namespace {

// `inner` wrapped in objects {"n": ...} so that it sits `depth` levels below the top.
std::string NestedAt(int depth, const std::string& inner) {
    std::string text = inner;
    for (int i = 0; i < depth; ++i) text = "{\"n\":" + text + "}";
    return text;
}

TEST(CodeSearchTest, FindsTheReplyCode) {
    struct Case {
        const char* name;
        std::optional<std::string> body;
        std::optional<int> code;  // absent: no code found
    };
    const Case cases[] = {
        {"top-level integer", R"({"code":10209,"msg":"expired"})", 10209},
        {"name in any letter case", R"({"CoDe":7})", 7},
        {"string holding a number", R"({"code":"10209"})", 10209},
        {"string with blanks and a sign", R"({"code":" +42 "})", 42},
        {"negative", R"(  {"code":-5})", -5},
        {"float: only the pattern finds it", R"({"code":10209.0})", 10209},
        {"one level below the top", R"({"data":{"code":10209}})", 10209},
        {"inside an array", R"([{"x":1},{"code":3}])", 3},
        {"own member before nested ones", R"({"inner":{"code":1},"code":2})", 2},
        {"depth first in document order", R"({"a":{"b":{"code":1}},"c":{"code":10209}})", 1},
        {"unaccepted code does not stop the search", R"({"code":"abc","inner":{"code":3}})", 3},
        {"object eight levels down is searched", "[\"code=7\"," + NestedAt(7, R"({"code":5})") + "]", 5},
        {"nine levels down only the pattern sees", "[\"code=7\"," + NestedAt(8, R"({"code":5})") + "]", 7},
        {"nested past the readers' limit: only the pattern", "{\"code\":4," + NestedAt(100, "{}") + "}", 4},
        {"beyond 32 bits", R"({"code":2147483648})", std::nullopt},
        {"beyond 32 bits, negative", R"({"code":-2147483649})", std::nullopt},
        {"largest 32-bit", R"({"code":2147483647})", 2147483647},
        {"flag is no code", R"({"code":true})", std::nullopt},
        {"pattern ends a longer name", R"({"errorCode":10209})", 10209},
        {"not JSON", "code=10209", 10209},
        {"pattern ignores case and blanks", "CODE :  42;", 42},
        {"broken JSON falls back to the pattern", R"({"code":12)", 12},
        {"first pattern match wins", "code=x code=1 code=2", 1},
        {"first pattern match overflows: no code", "code=99999999999 code=1", std::nullopt},
        {"no code", R"({"msg":"ok"})", std::nullopt},
        {"empty", "", std::nullopt},
        {"absent", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t code = -1;
        const bool found = HotfixUpdateMgrTestAccess::TryExtractCode(
            c.body ? std::optional<std::string_view>(*c.body) : std::nullopt, code);
        EXPECT_EQ(found, c.code.has_value());
        EXPECT_EQ(code, c.code.value_or(0));
    }
}

}  // namespace
