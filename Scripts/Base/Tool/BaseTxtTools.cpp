#include "Scripts/Base/Tool/BaseTxtTools.h"

#include <exception>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/Resources.h"
#include "Platform/Storage/SaveFileStore.h"
#include "Scripts/Base/BuildSettings.h"
#include "Scripts/Base/Tool/ConstPath.h"
#include "Scripts/Base/Tool/FoundationErrors.h"

using Platform::Engine::Log;
using Platform::Storage::SaveFileStore;

namespace {

// The configuration keys of one environment.
struct EnvironmentKeys {
    std::string_view appId;
    std::string_view appSecret;
    std::string_view appUrl;
    std::string_view backUpUrl;  // empty: the environment has none
};

std::optional<EnvironmentKeys> KeysOf(std::int32_t environment) {
    switch (environment) {
        case static_cast<std::int32_t>(DevType::Develop):
            return EnvironmentKeys{"DebugAppId", "DebugAppSecret", "DebugAppUrl", {}};
        case static_cast<std::int32_t>(DevType::PreRelease):
            return EnvironmentKeys{"PreReleaseAppId", "PreReleaseAppSecret", "PreReleaseAppUrl", {}};
        case static_cast<std::int32_t>(DevType::FinalRelease):
            return EnvironmentKeys{"ReleaseAppId", "ReleaseAppSecret", "ReleaseAppUrl", "ReleaseAppBackUpUrl"};
        default: return std::nullopt;
    }
}

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

LuaTxt& BaseTxtTools::Cfg() {
    if (!mCfg) throw InvalidStateError("BaseTxtTools: the configuration is not loaded yet (call Init first)");
    return *mCfg;
}

void BaseTxtTools::ReadLuaTxt(LuaTxt& source) {
    const std::optional<std::string> text = Platform::Engine::Resources::LoadText(source.Path());
    if (!text) return;
    const auto file = Platform::Engine::Resources::TextFile(source.Path());
    source.ReadText(*text, file ? file->string() : source.Path());
}

bool BaseTxtTools::Init() {
    // Without its text the configuration would be empty, and the first use of an
    // address (an "invalid URL" far from here) would hide what is wrong.
    if (!Platform::Engine::Resources::TextFile(ConstPath::ConfigLua)) {
        throw MissingAssetError("BaseTxtTools: the configuration text \"" + std::string(ConstPath::ConfigLua) +
                                "\" is missing (no " +
                                (Platform::Engine::Resources::Root() / ConstPath::ConfigLua).string() + ".txt)");
    }
    if (!mCfg) {
        mCfg.emplace(std::string(ConstPath::ConfigLua));
    } else {
        mCfg->Init();
    }
    ReadLuaTxt(*mCfg);

    const std::optional<BuildSettings> settings = BuildSettings::Load();
    if (!settings) {
        throw MissingAssetError("BaseTxtTools: the build settings asset \"" + std::string(BuildSettings::ResourcePath) +
                                "\" is missing");
    }
    if (const auto keys = KeysOf(settings->netWorkType)) {
        const std::int32_t appId = mCfg->GetInt(keys->appId);
        const std::optional<std::string> appSecret = mCfg->GetStr(keys->appSecret);
        mAppId = appId;
        mAppSecret = appSecret;
        mUrl = mCfg->GetStr(keys->appUrl);
        // Without the key the backup address keeps whatever it held.
        if (!keys->backUpUrl.empty() && mCfg->HaveStr(keys->backUpUrl)) mBackUpUrl = mCfg->GetStr(keys->backUpUrl);
        mDynamicAppId = appId;
        mDynamicAppSecret = appSecret;
    }

    SaveFileStore& store = SaveFileStore::Default();
    if (!store.Exists(SAVE_KEY_IS_AUDITOR)) {
        mIsAuditorPersisted = false;
        mDynamicUrl = mUrl;
        return true;
    }
    mIsAuditorPersisted = store.LoadBool(SAVE_KEY_IS_AUDITOR);
    if (!mIsAuditorPersisted) {
        mDynamicUrl = mUrl;
        return true;
    }

    if (store.Exists(SAVE_KEY_AUDITOR_DEV_TYPE)) {
        const std::int32_t environment = store.LoadInt(SAVE_KEY_AUDITOR_DEV_TYPE);
        if (const auto keys = KeysOf(environment)) {
            mAppId = mCfg->GetInt(keys->appId);
            mAppSecret = mCfg->GetStr(keys->appSecret);
            mDynamicAppId = mAppId;
            mDynamicAppSecret = mAppSecret;
        }
        Log::Info("[BaseTxtTools] 使用持久化的审核员 DevType: " + DevTypeName(static_cast<DevType>(environment)));
    }
    if (store.Exists(SAVE_KEY_AUDITOR_URL)) {
        const std::string auditorUrl = store.LoadString(SAVE_KEY_AUDITOR_URL);
        if (!auditorUrl.empty()) {
            mDynamicUrl = auditorUrl;
            mUrl = auditorUrl;
            mBackUpUrl = auditorUrl;
            Log::Info("[BaseTxtTools] 使用持久化的审核员 URL: " + auditorUrl);
            return true;
        }
    }
    mDynamicUrl = mUrl;
    return true;
}

void BaseTxtTools::ResetNetCfg(DevType type, std::optional<std::string> url, bool isAuditor) {
    mDynamicUrl = url;
    if (const auto keys = KeysOf(static_cast<std::int32_t>(type))) {
        mDynamicAppId = Cfg().GetInt(keys->appId);
        mDynamicAppSecret = Cfg().GetStr(keys->appSecret);
    }
    if (!isAuditor) return;

    mIsAuditorPersisted = true;
    // An absent address is stored as the empty text, which Init reads as "no address".
    const std::string address = url.value_or("");
    try {
        SaveFileStore& store = SaveFileStore::Default();
        store.SaveString(SAVE_KEY_AUDITOR_URL, address);
        store.SaveBool(SAVE_KEY_IS_AUDITOR, true);
        store.SaveInt(SAVE_KEY_AUDITOR_DEV_TYPE, static_cast<std::int32_t>(type));
        Log::Info("[BaseTxtTools] 审核员模式已持久化: URL=" + address + ", DevType=" + DevTypeName(type) +
                  ", IsAuditor=True");
    } catch (const std::exception& error) {
        Log::Error(std::string("[BaseTxtTools] 审核员模式持久化失败: ") + error.what());
    }
}

std::int32_t BaseTxtTools::GetAppId(bool sourceLocal) { return sourceLocal ? mAppId : mDynamicAppId; }

std::optional<std::string> BaseTxtTools::GetAppSecret(bool sourceLocal) {
    return sourceLocal ? mAppSecret : mDynamicAppSecret;
}

std::optional<std::string> BaseTxtTools::GetAppUrl(bool sourceLocal) { return sourceLocal ? mUrl : mDynamicUrl; }

std::optional<std::string> BaseTxtTools::GetAppBackUpUrl() { return mBackUpUrl; }

void BaseTxtTools::RefreshUrlAndSecret(std::optional<std::string> url, std::optional<std::string> secret) {
    mDynamicUrl = std::move(url);
    mDynamicAppSecret = std::move(secret);
}

bool BaseTxtTools::GetPersistedIsAuditor() { return mIsAuditorPersisted; }

std::optional<AuditorData> BaseTxtTools::BackupAuditorData() {
    if (!mIsAuditorPersisted) return std::nullopt;
    SaveFileStore& store = SaveFileStore::Default();
    AuditorData data;
    data.isAuditor = mIsAuditorPersisted;
    if (store.Exists(SAVE_KEY_AUDITOR_URL)) data.url = store.LoadString(SAVE_KEY_AUDITOR_URL);
    data.devType = store.Exists(SAVE_KEY_AUDITOR_DEV_TYPE) ? store.LoadInt(SAVE_KEY_AUDITOR_DEV_TYPE) : -1;
    Log::Info("[BaseTxtTools] 备份审核员数据: IsAuditor=" + TrueFalse(data.isAuditor) +
              ", URL=" + data.url.value_or("") + ", DevType=" + std::to_string(data.devType));
    return data;
}

void BaseTxtTools::RestoreAuditorData(const std::optional<AuditorData>& backupData) {
    if (!backupData) return;
    SaveFileStore& store = SaveFileStore::Default();
    store.SaveBool(SAVE_KEY_IS_AUDITOR, backupData->isAuditor);
    if (backupData->url && !backupData->url->empty()) store.SaveString(SAVE_KEY_AUDITOR_URL, *backupData->url);
    if (backupData->devType >= 0) store.SaveInt(SAVE_KEY_AUDITOR_DEV_TYPE, backupData->devType);
    mIsAuditorPersisted = backupData->isAuditor;
    Log::Info("[BaseTxtTools] 恢复审核员数据: IsAuditor=" + TrueFalse(backupData->isAuditor) +
              ", URL=" + backupData->url.value_or("") + ", DevType=" + std::to_string(backupData->devType));
}

bool BaseTxtTools::GetBool(std::string_view name) { return Cfg().GetBool(name); }
void BaseTxtTools::SetBool(std::string_view name, bool value) { Cfg().SetBool(name, value); }
std::int32_t BaseTxtTools::GetInt(std::string_view name) { return Cfg().GetInt(name); }
void BaseTxtTools::SetInt(std::string_view name, std::int32_t value) { Cfg().SetInt(name, value); }
std::int64_t BaseTxtTools::GetLong(std::string_view name) { return Cfg().GetLong(name); }
float BaseTxtTools::GetFloat(std::string_view name) { return Cfg().GetFloat(name); }
std::optional<std::string> BaseTxtTools::GetStr(std::string_view name) { return Cfg().GetStr(name); }
std::vector<bool>& BaseTxtTools::GetBoolArray(std::string_view name) { return Cfg().GetBoolArray(name); }
std::vector<std::int32_t>& BaseTxtTools::GetIntArray(std::string_view name) { return Cfg().GetIntArray(name); }
std::vector<std::int64_t>& BaseTxtTools::GetLongArray(std::string_view name) { return Cfg().GetLongArray(name); }
std::vector<float>& BaseTxtTools::GetFloatArray(std::string_view name) { return Cfg().GetFloatArray(name); }
std::vector<std::string>& BaseTxtTools::GetStrArray(std::string_view name) { return Cfg().GetStrArray(name); }
