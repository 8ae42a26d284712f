#pragma once
// The framework's logging. ZentDebug's functions always write; the ZENT_LOG
// macros are how the framework calls them: they exist only in a build that
// defines "PrintLog" (ZentConst::LogDefineSymbol), and without it neither the
// call nor its argument is compiled.

#include <string_view>

namespace ZentFrame::Common {

class ZentDebug {
public:
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
};

}  // namespace ZentFrame::Common

#if defined(PrintLog)
#define ZENT_LOG(msg) ::ZentFrame::Common::ZentDebug::Log(msg)
#define ZENT_LOG_WARNING(msg) ::ZentFrame::Common::ZentDebug::LogWarning(msg)
#define ZENT_LOG_ERROR(msg) ::ZentFrame::Common::ZentDebug::LogError(msg)
#else
#define ZENT_LOG(msg) ((void)0)
#define ZENT_LOG_WARNING(msg) ((void)0)
#define ZENT_LOG_ERROR(msg) ((void)0)
#endif
