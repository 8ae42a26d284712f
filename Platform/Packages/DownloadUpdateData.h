#pragma once
// A downloader's progress, handed to its update callback.

#include <cstdint>

namespace Platform::Packages {

struct DownloadUpdateData {
    float Progress = 0.0f;  // 0 to 1, by bytes (by files when the total is 0 bytes)
    int TotalDownloadCount = 0;
    int CurrentDownloadCount = 0;
    std::int64_t TotalDownloadBytes = 0;
    std::int64_t CurrentDownloadBytes = 0;
};

}  // namespace Platform::Packages
