// Built with "PrintLog": the framework's log calls exist and write.

#define PrintLog
#include "Runtime/_Common/ZentDebug.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Engine/Log.h"

namespace {

// The counter in the lambda shows that each macro evaluates its argument exactly once: three
// calls, a count of 3. The log is captured first, so each line can be checked at its own level.
TEST(ZentDebugWithSymbolTest, CallsWriteAtTheirLevel) {
    Platform::Engine::LogCapture log;
    int evaluated = 0;
    auto message = [&](std::string text) {
        ++evaluated;
        return text;
    };
    ZENT_LOG(message("info line"));
    ZENT_LOG_WARNING(message("warning line"));
    ZENT_LOG_ERROR(message("error line"));
    EXPECT_EQ(evaluated, 3);
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Info, "info line"));
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Warning, "warning line"));
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Error, "error line"));
}

}  // namespace
