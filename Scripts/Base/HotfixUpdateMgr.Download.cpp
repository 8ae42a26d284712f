// The base package's download check and download, the reviewer download that
// hands over to the completion, the download progress texts and the version label.
//
// In reviewer mode the reviewer step is reached twice in a pass (at the end of
// the base path and after the hotfix package's manifest update). Where it
// downloads (play modes above 1) it runs once, done by whichever arrives second,
// so the songs come from the updated hotfix manifest and the base package is
// complete when the game starts. Without a download both go straight to the
// completion, which starts the game once.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Platform/App/Application.h"
#include "Platform/Engine/DeviceClock.h"
#include "Platform/Engine/GccFalsePositives.h"
#include "Platform/Engine/Log.h"
#include "Platform/Localization/LocalizationManager.h"
#include "Platform/Packages/ResourceDownloaderOperation.h"
#include "Platform/Packages/ResourcePackage.h"
#include "Scripts/Base/HotfixStageProgress.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/ReviewerSongList.h"
#include "Scripts/Base/HotfixReachability.h"
#include "Scripts/Base/Tool/StringExtension.h"

using Platform::Engine::Log;
using Platform::Engine::Routine;
using Platform::Localization::LocalizationManager;
using Platform::Packages::DownloadUpdateData;
using Platform::Packages::ResourceDownloaderOperation;
using Platform::Packages::ResourcePackage;
using Platform::Packages::ResourcePlayMode;

namespace {

// A base download above this size asks first, unless on a local-area network.
constexpr std::int64_t SizePromptThresholdBytes = 104'857'600;
// Speed samples are taken at most this often.
constexpr std::int64_t SpeedSampleIntervalMs = 200;
// Milliseconds from 0001-01-01 to 1970-01-01 (the clock counts from the former).
constexpr std::int64_t EpochOffsetMs = 62'135'596'800'000;

bool DownloadsFiles(ResourcePlayMode mode) { return static_cast<int>(mode) > 1; }

std::int64_t NowMilliseconds() {
    const auto sinceUnixEpoch = Platform::Engine::DeviceClock::UtcNow().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceUnixEpoch).count() + EpochOffsetMs;
}

}  // namespace

std::string HotfixUpdateMgr::GetVersionStr() {
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    std::string label = "V" + Platform::App::Application::version();
    RUNTIME_GCC_FALSE_POSITIVE_END
    if (basePackage) {
        const std::string packageVersion = basePackage->GetPackageVersion();
        if (!packageVersion.empty()) {
            std::string digits;
            for (char c : packageVersion) {
                if (c >= '0' && c <= '9') digits.push_back(c);
            }
            label += "/R" + digits;
        }
    }
    return label;
}

Routine HotfixUpdateMgr::CheckDownload(std::shared_ptr<ResourcePackage>) {
    downloader = basePackage->CreateResourceDownloader(downloadingMaxNum, failedTryAgain);
    const int fileCount = downloader->TotalDownloadCount();
    Log::Info("downloader.TotalDownloadCount=" + std::to_string(fileCount));

    if (DownloadsFiles(PlayMode) && fileCount != 0) {
        ShowStageProgress(Window(), 0.95f, "Common/Hotfix/ResourceCheck");
        const std::int64_t totalBytes = downloader->TotalDownloadBytes();
        downloader->SetDownloadUpdateCallback(
            [self = Platform::Engine::Ref<HotfixUpdateMgr>(this)](const DownloadUpdateData& data) {
                if (auto* manager = self.Get()) manager->OnDownloadUpdateFunction(data);
            });
        const bool onLocalAreaNetwork =
            MonitoredReachability() == Platform::App::NetworkReachability::ReachableViaLocalAreaNetwork;
        if (totalBytes > SizePromptThresholdBytes && !onLocalAreaNetwork) {
            if (auto* window = Window()) window->ShowDownload(totalBytes);
            co_return;
        }
        co_await IStartDownload();
        co_return;
    }

    ShowStageProgress(Window(), 1.0f, "Common/Hotfix/Complete");
    _baseReadyForReviewer = true;
    co_await AuditorDownload();
}

Routine HotfixUpdateMgr::IStartDownload() {
    // Held here: a later pass may replace `downloader` while this one runs.
    const std::shared_ptr<ResourceDownloaderOperation> running = downloader;
    if (!running) throw std::logic_error("[HotfixUpdateMgr] IStartDownload before the download check made a downloader");
    running->BeginDownload();
    co_await running;

    if (!running->Succeeded()) {
        ShowStageProgress(Window(), 0.0f, "Common/Hotfix/DownloadFail");
        Log::Info("Download fail");
        ShowDownloadFailure(*running);
        co_return;
    }
    ShowStageProgress(Window(), 1.0f, "Common/Hotfix/Complete");
    if (auto* window = Window()) window->SetVersionText(GetVersionStr());
    _baseReadyForReviewer = true;
    co_await AuditorDownload();
}

Routine HotfixUpdateMgr::AuditorDownload() {
    if (!isAuditor || !DownloadsFiles(PlayMode)) {
        OnComplete();
        co_return;
    }
    if (!_baseReadyForReviewer || !_hotfixReadyForReviewer) {
        Log::Info("[HotfixUpdateMgr] 审核员资源下载等待另一资源包流程完成");
        co_return;
    }
    if (_reviewerDownloadClaimed) {
        Log::Info("[HotfixUpdateMgr] 审核员资源下载已在本轮进行，忽略重复调用");
        co_return;
    }
    _reviewerDownloadClaimed = true;

    auto reviewerDownloader =
        hotfixPackage->CreateBundleDownloader(ReviewerSongList::Locations(), false, downloadingMaxNum, failedTryAgain);
    const int fileCount = reviewerDownloader->TotalDownloadCount();
    Log::Info("AuditorDownload.TotalDownloadCount=" + std::to_string(fileCount));
    if (fileCount == 0) {
        ShowStageProgress(Window(), 1.0f, "Common/Hotfix/Complete");
        OnComplete();
        co_return;
    }
    reviewerDownloader->SetDownloadUpdateCallback(
        [self = Platform::Engine::Ref<HotfixUpdateMgr>(this)](const DownloadUpdateData& data) {
            if (auto* manager = self.Get()) manager->OnDownloadUpdateFunction(data);
        });
    reviewerDownloader->BeginDownload();
    co_await reviewerDownloader;

    if (reviewerDownloader->Succeeded()) {
        ShowStageProgress(Window(), 1.0f, "Common/Hotfix/Complete");
        OnComplete();
        co_return;
    }
    ShowStageProgress(Window(), 0.0f, "18005");
    Log::Info("Download fail");
    ShowDownloadFailure(*reviewerDownloader);
}

// A full or unwritable disk is no network problem: the dialog says which it is.
void HotfixUpdateMgr::ShowDownloadFailure(const ResourceDownloaderOperation& failed) {
    auto* window = Window();
    if (failed.ErrorKind() == Platform::Packages::DownloadErrorKind::Storage) {
        Log::Error("[HotfixUpdateMgr] 资源写入本地存储失败: " + failed.Error());
        if (window) window->ShowStorageRetry();
        return;
    }
    if (window) window->ShowRetry();
}

void HotfixUpdateMgr::OnDownloadUpdateFunction(const DownloadUpdateData& data) {
    const std::string sizes =
        StringExtension::FormatBytes(data.CurrentDownloadBytes) + "/" + StringExtension::FormatBytes(data.TotalDownloadBytes);
    const std::int64_t now = NowMilliseconds();
    const std::string upText = LocalizationManager::GetTranslation("Common/Hotfix/Downloading");

    if (_lastTime == 0) {
        _lastDownloadedBytes = data.CurrentDownloadBytes;
        _lastTime = now;
        speedText = "  Speed:" + StringExtension::FormatBytes(data.CurrentDownloadBytes) + "/s";
        if (auto* window = Window()) window->SetProgress(data.Progress, upText, sizes);
        return;
    }
    if (now - _lastTime > SpeedSampleIntervalMs) {
        const double seconds = static_cast<double>(now - _lastTime) / 1000.0;
        const std::int64_t newBytes = data.CurrentDownloadBytes - _lastDownloadedBytes;
        const double speed = (seconds > 0 && newBytes > 0) ? static_cast<double>(newBytes) / seconds
                                                            : _currentSpeedBytesPerSecond;
        if (seconds > 0 && newBytes > 0) _currentSpeedBytesPerSecond = speed;
        _lastDownloadedBytes = data.CurrentDownloadBytes;
        _lastTime = now;
        speedText = ", Speed:" + StringExtension::FormatBytes(static_cast<std::int64_t>(speed)) + "/s";
    }
    if (auto* window = Window()) window->SetProgress(data.Progress, upText, sizes + speedText);
}
