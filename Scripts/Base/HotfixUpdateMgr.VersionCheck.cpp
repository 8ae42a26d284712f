// The version check: up to two attempts on the main API address and two on the
// backup, each one signed POST whose reply sets the CDN addresses, the
// whitelist and reviewer flags, the server environment and a forced version.

#include <chrono>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/DeviceClock.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/NextFrame.h"
#include "Platform/Engine/WaitForSeconds.h"
#include "Platform/Json/JsonNesting.h"
#include "Platform/Localization/LocalizationManager.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Storage/SaveFileStore.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/Tool/BaseTxtTools.h"
#include "Scripts/Base/Tool/DevType.h"
#include "Scripts/Base/Tool/RequestSignature.h"
#include "Scripts/Base/Tool/StringExtension.h"
#include "Scripts/Base/Tool/Utf8Characters.h"

using Platform::Engine::Log;
using Platform::Engine::Routine;
using Platform::Localization::LocalizationManager;
using Platform::Storage::SaveFileStore;
using ordered_json = nlohmann::ordered_json;

namespace {

constexpr std::string_view VersionCheckPath = "/open/100021";
constexpr int VersionCheckTimeoutSeconds = 15;
// A version-check reply is a few hundred bytes; anything near this bound is no
// reply of the service, and reading it whole would cost memory for nothing.
constexpr std::int64_t MaxReplyBytes = 64 * 1024;
// Bodies are logged up to here; a longer one is cut and its length told.
constexpr std::size_t MaxLoggedBodyBytes = 4096;

// The body for a log line: whole when short, else its start and its size.
// Cut on a UTF-8 character boundary so the log stays readable.
std::string LoggedBody(const std::string& body) {
    if (body.size() <= MaxLoggedBodyBytes) return body;
    return body.substr(0, Utf8Characters::PrefixLength(body, MaxLoggedBodyBytes)) + "...(" + std::to_string(body.size()) + " bytes in all)";
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::int64_t UnixMilliseconds(Platform::Engine::UtcTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The text of a member: a string's characters, "" for null, the JSON text of
// anything else; absent when the member is missing.
std::optional<std::string> MemberText(const ordered_json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_null()) return std::string();
    return it->dump();
}

std::optional<bool> MemberFlag(const ordered_json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// A JSON integer member as a DevType number; -1 (None) when missing or not an
// integer. An integer beyond 32 bits makes the reply unusable.
std::int32_t MemberEnvironment(const ordered_json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) return static_cast<std::int32_t>(DevType::None);
    constexpr auto Min = std::numeric_limits<std::int32_t>::min();
    constexpr auto Max = std::numeric_limits<std::int32_t>::max();
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(Max)
                                 : (it->get<std::int64_t>() < Min || it->get<std::int64_t>() > Max))
        throw std::overflow_error(std::string("\"") + name + "\" " + it->dump() + " is beyond the 32-bit range");
    return static_cast<std::int32_t>(it->get<std::int64_t>());
}

}  // namespace

std::int32_t HotfixUpdateMgr::IntSign(std::string_view raw) { return ComputeRequestSignature(raw); }

Routine HotfixUpdateMgr::StartVersionCheck() {
    const std::string checkText = LocalizationManager::GetTranslation("Common/Hotfix/VersionCheck");
    if (auto* window = Window()) window->SetProgress(0.1f, checkText, "");

    _currentApiUrl = BaseTxtTools::GetAppUrl(true);
    _backUpApiUrl = BaseTxtTools::GetAppBackUpUrl();
    _isUsingBackUpUrl = false;
    _clientTimeInvalid = false;
    const bool hasBackUp = _backUpApiUrl && !_backUpApiUrl->empty();
    const std::int32_t maxAttempts = hasBackUp ? 4 : 2;
    std::int32_t failed = 0;
    // One result slot for every attempt; shared so a late report can never write into a finished check.
    auto succeeded = std::make_shared<bool>(false);
    const std::function<void(bool)> onComplete = [succeeded](bool applied) { *succeeded = applied; };

    while (true) {
        const std::string address = (_isUsingBackUpUrl ? _backUpApiUrl : _currentApiUrl).value_or("");
        Log::Info("[HotfixUpdateMgr] 版本校验尝试 " + std::to_string(failed + 1) + "/" + std::to_string(maxAttempts) +
                  "，使用域名: " + address);
        co_await StartRoutine(DoVersionCheckRequest(address, onComplete));

        if (*succeeded) {
            Log::Info("[HotfixUpdateMgr] 版本校验成功，使用域名: " + address);
            if (auto* window = Window()) window->SetProgress(0.3f, checkText, "");
            co_await Platform::Engine::NextFrame{};
            co_return;
        }
        if (_clientTimeInvalid) {
            Log::Error("[HotfixUpdateMgr] 客户端时间异常且无法自动校准，等待用户修正系统时间后重试");
            co_return;
        }

        ++failed;
        if (failed >= VERSION_CHECK_MAX_RETRY && !_isUsingBackUpUrl && hasBackUp) {
            _isUsingBackUpUrl = true;
            Log::Warning("[HotfixUpdateMgr] 主域名连续失败" + std::to_string(VERSION_CHECK_MAX_RETRY) +
                         "次，切换到备用域名: " + *_backUpApiUrl);
        }
        if (failed >= maxAttempts) break;

        const std::string retryText =
            "Retrying... (" + std::to_string(failed) + "/" + std::to_string(maxAttempts) + ")";
        if (auto* window = Window()) window->SetProgress(0.1f + 0.02f * static_cast<float>(failed), retryText, "");
        co_await Platform::Engine::WaitForSeconds{VERSION_CHECK_RETRY_INTERVAL};
    }

    Log::Error("[HotfixUpdateMgr] 版本校验失败，已尝试" + std::to_string(failed) + "次");
    if (auto* window = Window()) window->ShowRetry();
    co_await Platform::Engine::NextFrame{};
}

std::string HotfixUpdateMgr::BuildVersionCheckBody() const {
    ordered_json body = ordered_json::object();
    body["packetId"] = "2";
    body["deviceId"] = Platform::App::Application::deviceUniqueIdentifier();
    body["version"] = Platform::App::Application::version();
    body["gamerId"] = SaveFileStore::Default().LoadInt("playerId", 0);
    return body.dump(2);
}

Routine HotfixUpdateMgr::DoVersionCheckRequest(std::string apiUrl, std::function<void(bool)> onComplete) {
    const std::string body = BuildVersionCheckBody();
    const std::string url = apiUrl + std::string(VersionCheckPath);
    // Owned by this routine: a stopped routine destroys (and so cancels) it.
    Platform::Net::WebRequest webRequest("POST", url);

    const std::int64_t sendTimeMs = UnixMilliseconds(Platform::Engine::DeviceClock::UtcNow()) + s_serverTimeOffsetMs;
    const std::string timestampText = std::to_string(sendTimeMs);
    const std::string appIdText = std::to_string(BaseTxtTools::GetAppId(true));
    const std::string routeKeyText =
        std::to_string(StringExtension::GetHash(Platform::App::Application::deviceUniqueIdentifier()));
    const std::string signText =
        std::to_string(IntSign(appIdText + timestampText + BaseTxtTools::GetAppSecret(true).value_or("")));

    webRequest.SetUploadBody(body);
    webRequest.SetRequestHeader("Content-Type", "application/json");
    webRequest.SetRequestHeader("Client-Sign", signText);
    webRequest.SetRequestHeader("Client-Timestamp", timestampText);
    webRequest.SetRequestHeader("Client-App-Id", appIdText);
    webRequest.SetRequestHeader("Client-Route-Key", routeKeyText);
    webRequest.SetTimeout(VersionCheckTimeoutSeconds);
    webRequest.SetMaxResponseBytes(MaxReplyBytes);
    Log::Info("[HotfixUpdateMgr][DEBUG] 发起请求 url=" + url + ", appId=" + appIdText + ", timeStamp=" + timestampText +
              ", sign=" + signText + ", routeKey=" + routeKeyText + ", body=" + body);

    co_await webRequest.SendWebRequest();

    Log::Info(std::string("[HotfixUpdateMgr][DEBUG] 请求返回 result=") + webRequest.ResultName() +
              ", httpCode=" + std::to_string(webRequest.ResponseCode()) + ", error=" + webRequest.Error() +
              ", body=" + LoggedBody(webRequest.Text()));
    if (TryHandleTimestampExpired(&webRequest, sendTimeMs)) {
        onComplete(false);
    } else if (webRequest.Result() != Platform::Net::WebRequestResult::Success) {
        Log::Error("POST请求失败(" + url + ")：" + webRequest.Error() +
                   ", ResponseCode: " + std::to_string(webRequest.ResponseCode()) + ", Body: " + LoggedBody(webRequest.Text()));
        onComplete(false);
    } else {
        Log::Info("POST请求成功，返回数据：\n" + LoggedBody(webRequest.Text()));
        bool applied = false;
        try {
            ApplyVersionCheckReply(webRequest.Text());
            applied = true;
        } catch (const std::exception& error) {
            Log::Error(std::string("解析响应数据失败：") + error.what());
        }
        onComplete(applied);
    }
    webRequest.Dispose();
}

void HotfixUpdateMgr::ApplyVersionCheckReply(const std::string& body) {
    Platform::Json::JsonNesting::Require(body, "the reply");
    const ordered_json reply = ordered_json::parse(body);
    if (!reply.is_object()) throw std::invalid_argument("the reply is not a JSON object");
    auto dataIt = reply.find("data");
    if (dataIt == reply.end() || !dataIt->is_object())
        throw std::invalid_argument("the reply has no \"data\" object");
    const ordered_json& data = *dataIt;

    cdnAddress = "https://" + MemberText(data, "cdnAddress").value_or("");
    const std::string backUp = MemberText(data, "cdnBackupAddress").value_or("");
    if (backUp.empty()) {
        cdnBackupAddress = cdnAddress;
        Log::Warning("[HotfixUpdateMgr] 未配置备用CDN地址，使用主CDN作为备用");
    } else {
        cdnBackupAddress = "https://" + backUp;
        Log::Info("[HotfixUpdateMgr] 获取到备用CDN地址: " + cdnBackupAddress);
    }
    LoadStoredAuditorCdnAddresses();

    isWhiteList = MemberFlag(data, "whitelist").value_or(false);
    Log::Warning(std::string("[HotfixUpdateMgr] isWhiteList = ") + TrueFalse(isWhiteList));

    if (auto preInfo = data.find("preInfo"); preInfo != data.end() && preInfo->is_object()) ApplyPreInfo(*preInfo);
    Log::Warning(std::string("[HotfixUpdateMgr] isWhiteList = ") + TrueFalse(isWhiteList) +
                 " isAuditor = " + TrueFalse(isAuditor));

    const std::string forceVersion = MemberText(data, "forceVersion").value_or("");
    if (!forceVersion.empty() &&
        StringExtension::CompareVersion(forceVersion, Platform::App::Application::version()) > 0) {
        if (auto* window = Window()) window->ShowUpgrade();
    }
}

// Once a reviewer's CDN addresses are stored they replace whatever the reply names.
void HotfixUpdateMgr::LoadStoredAuditorCdnAddresses() {
    try {
        SaveFileStore& store = SaveFileStore::Default();
        if (!store.Exists(std::string(AUDITOR_CDN_ADDRESS_KEY))) return;
        cdnAddress = store.LoadString(std::string(AUDITOR_CDN_ADDRESS_KEY));
        cdnBackupAddress = store.Exists(std::string(AUDITOR_CDN_BACKUP_ADDRESS_KEY))
                               ? store.LoadString(std::string(AUDITOR_CDN_BACKUP_ADDRESS_KEY))
                               : cdnAddress;
        Log::Info("[HotfixUpdateMgr] 加载本地保存的审核员CDN地址: 主=" + cdnAddress + ", 备=" + cdnBackupAddress);
    } catch (const std::exception& error) {
        Log::Error(std::string("[HotfixUpdateMgr] 获取本地审核员CDN地址失败: ") + error.what());
    }
}

void HotfixUpdateMgr::ApplyPreInfo(const ordered_json& preInfo) {
    if (auto auditor = MemberFlag(preInfo, "auditor")) isAuditor = *auditor;
    Log::Warning(std::string("[HotfixUpdateMgr] isAuditor = ") + TrueFalse(isAuditor));

    const std::int32_t environment = MemberEnvironment(preInfo, "env");
    Log::Warning("[HotfixUpdateMgr] mNetType = " + DevTypeName(static_cast<DevType>(environment)));
    const std::string serverAddress = MemberText(preInfo, "serverAddress").value_or("");
    Log::Warning("[HotfixUpdateMgr] mUrl = " + serverAddress);
    BaseTxtTools::ResetNetCfg(static_cast<DevType>(environment), serverAddress, isAuditor);

    if (!isAuditor) return;
    try {
        SaveFileStore& store = SaveFileStore::Default();
        store.SaveString(std::string(AUDITOR_CDN_ADDRESS_KEY), cdnAddress);
        store.SaveString(std::string(AUDITOR_CDN_BACKUP_ADDRESS_KEY), cdnBackupAddress);
        Log::Info("[HotfixUpdateMgr] 已保存审核员CDN地址: 主=" + cdnAddress + ", 备=" + cdnBackupAddress);
    } catch (const std::exception& error) {
        Log::Error(std::string("[HotfixUpdateMgr] 审核员模式cdn地址持久化失败: ") + error.what());
    }
}
