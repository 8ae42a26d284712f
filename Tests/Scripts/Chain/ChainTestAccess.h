/*
 * Lets tests reach private state and methods of HotfixUpdateMgr through static forwarding
 * functions. The friendship belongs to the struct, so each access has to be made inside it.
 * Nothing is stored here: a call acts on the manager passed in or, for the clock offset, on its
 * static field.
 */
#pragma once
// Test access to the private members of the update manager (friend of HotfixUpdateMgr).

#include <memory>
#include <string>

#include "Platform/Packages/DownloadUpdateData.h"
#include "Platform/Packages/IRemoteServices.h"
#include "Scripts/Base/HotfixUpdateMgr.h"

struct HotfixUpdateMgrTestAccess {
    // The offset is static and outlives any manager instance, so it is cleared separately between
    // tests.
    static void ResetClockOffset() { HotfixUpdateMgr::s_serverTimeOffsetMs = 0; }

    static void OnDownloadUpdate(HotfixUpdateMgr& manager, const Platform::Packages::DownloadUpdateData& data) {
        manager.OnDownloadUpdateFunction(data);
    }
    // Refers to the manager's own string, so it must not be used after the manager is gone.
    static const std::string& SpeedText(const HotfixUpdateMgr& manager) { return manager.speedText; }

    static void SetCdn(HotfixUpdateMgr& manager, std::string main, std::string backup, bool whiteList) {
        manager.cdnAddress = std::move(main);
        manager.cdnBackupAddress = std::move(backup);
        manager.isWhiteList = whiteList;
    }
    static std::string HostServerUrl(HotfixUpdateMgr& manager, bool isBasePackage, bool useBackup) {
        return manager.GetHostServerURL(isBasePackage, useBackup);
    }
    static std::shared_ptr<Platform::Packages::IRemoteServices> MakeRemoteServices(std::string main,
                                                                                   std::string fallback) {
        // Handed out as the interface, which keeps the private nested type out of the tests.
        return std::make_shared<HotfixUpdateMgr::RemoteServices>(std::move(main), std::move(fallback));
    }
    static void SetBasePackage(HotfixUpdateMgr& manager, std::shared_ptr<Platform::Packages::ResourcePackage> package) {
        manager.basePackage = std::move(package);
    }
    static bool GameStarted(const HotfixUpdateMgr& manager) { return manager._gameStarted; }
    static void OnComplete(HotfixUpdateMgr& manager) { manager.OnComplete(); }
};
