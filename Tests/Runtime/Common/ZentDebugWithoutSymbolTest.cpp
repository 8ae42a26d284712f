// Built without "PrintLog": the log calls and their arguments are gone, and
// the library (built without it) writes nothing from its debug helpers.

#include "Runtime/_Common/ZentDebug.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Engine/Log.h"
#include "Runtime/_Common/ZentHelper.h"

namespace {

TEST(ZentDebugWithoutSymbolTest, CallsAndArgumentsDisappear) {
    Platform::Engine::LogCapture log;
    int evaluated = 0;
    [[maybe_unused]] auto message = [&](std::string text) {
        ++evaluated;
        return text;
    };
    ZENT_LOG(message("info line"));
    ZENT_LOG_ERROR(message("error line"));
    ZentFrame::Common::ZentHelper::DebugPreciseFloat(1.23456f, 2);
    ZentFrame::Common::ZentHelper::DebugPreciseVector3({1, 2, 3}, 3);
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
