#pragma once
// Reaches BaseTxtTools' private statics so every test starts from the state of
// a fresh process and can look at what Init selected.

#include <optional>
#include <string>

#include "Scripts/Base/Tool/BaseTxtTools.h"

struct BaseTxtToolsTestAccess {
    static void ReadLuaTxt(LuaTxt& source) { BaseTxtTools::ReadLuaTxt(source); }

    static void ResetToProcessStart() {
        BaseTxtTools::mCfg.reset();
        BaseTxtTools::mAppId = 0;
        BaseTxtTools::mAppSecret.reset();
        BaseTxtTools::mUrl.reset();
        BaseTxtTools::mBackUpUrl.reset();
        BaseTxtTools::mDynamicAppId = 0;
        BaseTxtTools::mDynamicAppSecret.reset();
        BaseTxtTools::mDynamicUrl.reset();
        BaseTxtTools::mIsAuditorPersisted = false;
    }

    static const LuaTxt* Store() { return BaseTxtTools::mCfg ? &*BaseTxtTools::mCfg : nullptr; }
    static std::optional<std::string> DynamicUrl() { return BaseTxtTools::mDynamicUrl; }
};
