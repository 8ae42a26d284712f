#pragma once
// HotfixUpdateMgr: runs the stages of the update chain — the signed version
// check with clock correction and failover, the updates and downloads of the
// two resource packages, and the completion that starts the game. Exists once
// (SingletonComponent), created on the update window's first frame, lives for
// the process and survives scene loads. Its stages are routines of this
// component, so the update window's dialogs (which stop only the window's
// routines) never stop them.
//
// Member definitions are split by concern:
//   HotfixUpdateMgr.cpp               creation, wake, Init
//   HotfixUpdateMgr.VersionCheck.cpp  StartVersionCheck, DoVersionCheckRequest, IntSign
//   HotfixUpdateMgr.Timestamp.cpp     expired-timestamp handling, reply-code search, clock calibration
//   HotfixUpdateMgr.Update.cpp        StartUpdate (the chain's driver)
//   HotfixUpdateMgr.Packages.cpp      package check, manifest update, CDN addresses, RemoteServices
//   HotfixUpdateMgr.Download.cpp      download check, downloads, progress, version label
//   HotfixUpdateMgr.Complete.cpp      the completion

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Engine/Ref.h"
#include "Platform/Engine/Routine.h"
#include "Platform/Packages/IRemoteServices.h"
#include "Platform/Packages/ResourcePlayMode.h"
#include "Scripts/Base/HotfixWindow.h"
#include "Scripts/Base/Tool/SingletonComponent.h"

namespace Platform::Net {
class WebRequest;
}
namespace Platform::Packages {
class ResourcePackage;
class ResourceDownloaderOperation;
struct DownloadUpdateData;
}  // namespace Platform::Packages

class HotfixUpdateMgr : public SingletonComponent<HotfixUpdateMgr> {
public:
    void Awake() override;

    // Hands over the update window and the build's resource play mode; nothing else.
    void Init(Platform::Engine::Ref<HotfixWindow> _window, Platform::Packages::ResourcePlayMode playMode);

    // The chain's driver, not yet started: the caller starts it on its own component.
    Platform::Engine::Routine StartUpdate();
    // The base download (nested in the download check, or started by the window's Download button).
    Platform::Engine::Routine IStartDownload();
    // "V" + app version, then "/R" + the base package version's digits when it has one.
    std::string GetVersionStr();
    // True once the completion has started the game code and its scene load (a
    // program driving the app tells a chain that ended from one that handed over).
    bool GameStarted() const { return _gameStarted; }
    // Why the game scene did not load once the game had started (a damaged file
    // excepted: that one opens the retry dialog); absent while it loads or once loaded.
    const std::optional<std::string>& GameSceneLoadError() const { return _gameSceneLoadError; }

private:
    friend struct HotfixUpdateMgrTestAccess;

    // Asks the CDN for one package's files: the main and the fallback address.
    class RemoteServices : public Platform::Packages::IRemoteServices {
    public:
        RemoteServices(std::string defaultHostServer, std::string fallbackHostServer);
        std::string GetRemoteMainURL(const std::string& fileName) override;
        std::string GetRemoteFallbackURL(const std::string& fileName) override;

    private:
        std::string _defaultHostServer;
        std::string _fallbackHostServer;
    };

    // ---- version check ----
    Platform::Engine::Routine StartVersionCheck();
    // One attempt; onComplete is called once with whether the reply was applied.
    Platform::Engine::Routine DoVersionCheckRequest(std::string apiUrl, std::function<void(bool)> onComplete);
    std::string BuildVersionCheckBody() const;
    void ApplyVersionCheckReply(const std::string& body);
    void LoadStoredAuditorCdnAddresses();
    void ApplyPreInfo(const nlohmann::ordered_json& preInfo);
    static std::int32_t IntSign(std::string_view raw);

    // ---- expired timestamp and clock calibration ----
    bool TryHandleTimestampExpired(const Platform::Net::WebRequest* webRequest, std::int64_t sentTimeMs);
    static bool TryExtractCode(std::optional<std::string_view> body, std::int32_t& code);
    static bool TryFindCodeInJson(const nlohmann::ordered_json* token, std::int32_t depth, std::int32_t& code);
    static bool TryTokenToInt(const nlohmann::ordered_json* token, std::int32_t& value);
    static bool TryCalibrateByDateHeader(const Platform::Net::WebRequest& webRequest, std::int64_t sentTimeMs);

    // ---- package stages ----
    Platform::Engine::Routine StartResroucesCheck(std::shared_ptr<Platform::Packages::ResourcePackage> package);
    Platform::Engine::Routine UpdatePackageManifest(std::shared_ptr<Platform::Packages::ResourcePackage> package,
                                                    std::string packageVersion);
    Platform::Engine::Routine CheckDownload(std::shared_ptr<Platform::Packages::ResourcePackage> package);
    Platform::Engine::Routine AuditorDownload();
    void OnDownloadUpdateFunction(const Platform::Packages::DownloadUpdateData& data);
    void OnComplete();
    std::string GetHostServerURL(bool isBasePackage, bool useBackup);
    // The package's folder below the CDN host ("1.2.0/AndroidPre", "Music/Android");
    // its manifests must name it.
    std::string GetAddressFolder(bool isBasePackage) const;
    // Logs which package file the game start found damaged and opens the retry dialog.
    void ReportDamagedFile(const std::string& what);
    void ShowDownloadFailure(const Platform::Packages::ResourceDownloaderOperation& failed);

    HotfixWindow* Window() const { return hotfixWindow.Get(); }

    // ---- fields, in the order of the manager's table ----
    std::string cdnAddress;
    std::string cdnBackupAddress;
    Platform::Packages::ResourcePlayMode PlayMode = Platform::Packages::ResourcePlayMode::EditorSimulateMode;
    Platform::Engine::Ref<HotfixWindow> hotfixWindow;
    std::shared_ptr<Platform::Packages::ResourcePackage> basePackage;
    std::shared_ptr<Platform::Packages::ResourcePackage> hotfixPackage;
    std::shared_ptr<Platform::Packages::ResourceDownloaderOperation> downloader;
    static constexpr std::int32_t downloadingMaxNum = 10;
    static constexpr std::int32_t failedTryAgain = 3;
    static constexpr std::string_view AUDITOR_CDN_ADDRESS_KEY = "AuditorCdnAddress";
    static constexpr std::string_view AUDITOR_CDN_BACKUP_ADDRESS_KEY = "AuditorCdnBackupAddress";
    bool isAuditor = false;
    bool isWhiteList = false;
    static constexpr std::int32_t VERSION_CHECK_MAX_RETRY = 2;
    static constexpr float VERSION_CHECK_RETRY_INTERVAL = 1.5f;
    std::optional<std::string> _currentApiUrl;
    std::optional<std::string> _backUpApiUrl;
    bool _isUsingBackUpUrl = false;
    static constexpr std::int32_t SERVER_CODE_TIMESTAMP_EXPIRED = 10209;
    inline static std::int64_t s_serverTimeOffsetMs = 0;
    bool _clientTimeInvalid = false;
    std::int64_t _lastDownloadedBytes = 0;
    std::int64_t _lastTime = 0;
    double _currentSpeedBytesPerSecond = 0.0;
    std::string speedText;

    // ---- package stages' bookkeeping (the completion runs once; one reviewer download per pass) ----
    bool _gameStarted = false;
    std::optional<std::string> _gameSceneLoadError;
    bool _baseReadyForReviewer = false;
    bool _hotfixReadyForReviewer = false;
    bool _reviewerDownloadClaimed = false;
};
