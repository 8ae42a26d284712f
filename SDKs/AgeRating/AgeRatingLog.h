#pragma once
// The client's log lines: "<tag> <message>". Information and warnings only while
// AgeRatingConfig::EnableDebugLog is set (read at each line); errors always.

#include <string>
#include <string_view>

#include "Platform/Engine/Log.h"
#include "SDKs/AgeRating/AgeRatingConfig.h"

namespace AgeRating::Detail {

class AgeRatingLog {
public:
    explicit constexpr AgeRatingLog(std::string_view tag) : tag_(tag) {}

    void Info(std::string_view message) const {
        if (AgeRatingConfig::EnableDebugLog) Platform::Engine::Log::Info(Line(message));
    }
    void Warning(std::string_view message) const {
        if (AgeRatingConfig::EnableDebugLog) Platform::Engine::Log::Warning(Line(message));
    }
    void Error(std::string_view message) const { Platform::Engine::Log::Error(Line(message)); }
    // A warning that is written whatever EnableDebugLog says.
    void AlwaysWarning(std::string_view message) const { Platform::Engine::Log::Warning(Line(message)); }

private:
    std::string Line(std::string_view message) const {
        std::string line(tag_);
        line += ' ';
        line += message;
        return line;
    }

    std::string_view tag_;
};

}  // namespace AgeRating::Detail
