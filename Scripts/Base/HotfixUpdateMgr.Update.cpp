// The update chain's driver: configuration, version check, then the two
// packages' checks one after the other. It runs on the update window; the
// stages it starts run on this manager, so a dialog (which stops the window's
// routines) ends the driver while the manager's stages go on. No step looks at
// whether the awaited stage succeeded: a failing stage shows its dialog, and
// that dialog is what stops the driver.

#include "Platform/Packages/PackageManager.h"
#include "Platform/Packages/ResourcePackage.h"
#include "Scripts/Base/HotfixStageProgress.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/Tool/BaseTxtTools.h"

using Platform::Engine::Routine;
using Platform::Packages::PackageManager;

Routine HotfixUpdateMgr::StartUpdate() {
    // A new pass: the reviewer step waits again for both package paths.
    _baseReadyForReviewer = false;
    _hotfixReadyForReviewer = false;
    _reviewerDownloadClaimed = false;

    ShowStageProgress(Window(), 0.05f, "Common/Hotfix/Init");
    BaseTxtTools::Init();
    co_await StartRoutine(StartVersionCheck());

    ShowStageProgress(Window(), 0.5f, "Common/Hotfix/ResourceInit");
    PackageManager::Initialize();
    if (!basePackage) basePackage = PackageManager::CreatePackage("BasePackage");
    if (!hotfixPackage) hotfixPackage = PackageManager::CreatePackage("HotfixPackage");
    PackageManager::SetDefaultPackage(basePackage);
    co_await StartRoutine(StartResroucesCheck(basePackage));

    ShowStageProgress(Window(), 0.8f, "Common/Hotfix/ResourceCheck");
    co_await StartRoutine(StartResroucesCheck(hotfixPackage));
}
