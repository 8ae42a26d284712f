#pragma once
// Closes the loop on revoked parental approvals: it remembers the install id of
// the last supervised answer (stored settings), reports a new id to the game's
// server through ReportInstallIdToServer, and on CheckIfRevoked tells whether
// that id is on the server's revoked list, fetched through
// FetchRevokedIdsFromServer at most every CheckIntervalHours (24) and answered
// from a cached copy in between. A revoked id is forgotten and OnApprovalRevoked
// is raised with it.
//
// All state lives in three stored-settings keys, so it survives restarts and
// every handler shares it:
//   "age_rating_install_id"         the id, exactly as received
//   "age_rating_revoked_ids"        {"ids":["...", ...]} (compact JSON)
//   "age_rating_last_revoke_check"  UTC time of the last fetch that delivered a
//                                   list, round-trip form ("2026-01-01T00:00:00.0000000Z")
// Ids compare as exact, case-sensitive texts.
//
// Main thread (the stored settings are used there): the fetch delegate calls
// its completion on the main thread. A fetch may complete after its handler is
// gone: the list and the fetch time are still stored and onResult still gets
// its answer; only the event (whose subscribers went with the handler) is not raised. Subscribing to OnApprovalRevoked is safe
// from any thread. Exceptions from the delegates, from onResult and from
// subscribers are not caught.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Platform/Engine/LockedDelegate.h"
#include "SDKs/AgeRating/Interfaces/AgeRangeInfo.h"

namespace Platform::Storage {
class StoredSettings;
}

namespace AgeRating {

class RevokedApprovalHandler {
public:
    using RevokedIds = std::set<std::string>;
    // Called with the revoked ids, or with none when the fetch failed.
    using FetchCompletion = std::function<void(const std::optional<RevokedIds>& revokedIds)>;
    using FetchOperation = std::function<void(FetchCompletion completion)>;
    using ReportOperation = std::function<void(const std::string& installId)>;
    using RevokedEvent = Platform::Engine::LockedDelegate<void(const std::string& installId)>;

    // Uses the app's stored settings (StoredSettings::Default()).
    RevokedApprovalHandler();
    explicit RevokedApprovalHandler(Platform::Storage::StoredSettings& settings);
    RevokedApprovalHandler(const RevokedApprovalHandler&) = delete;
    RevokedApprovalHandler& operator=(const RevokedApprovalHandler&) = delete;

    float CheckIntervalHours = 24.0f;
    RevokedEvent OnApprovalRevoked;
    FetchOperation FetchRevokedIdsFromServer;
    ReportOperation ReportInstallIdToServer;

    // The remembered install id; none when there is none.
    std::optional<std::string> CurrentInstallId() const;

    // Remembers the install id of a supervised answer (Supervised,
    // SupervisedPendingApproval, SupervisedApprovalDenied); reports it when new.
    void OnAgeRangeReceived(const AgeRangeInfoPtr& ageRange);
    // onResult(true) when the remembered id is revoked; during the call or when the fetch completes.
    void CheckIfRevoked(std::function<void(bool revoked)> onResult);
    // Forgets the id, the cached list and the last fetch time.
    void ClearCache();

private:
    static constexpr std::string_view LOG_TAG = "[RevokedApproval]";
    static constexpr std::string_view INSTALL_ID_CACHE_KEY = "age_rating_install_id";
    static constexpr std::string_view REVOKED_IDS_CACHE_KEY = "age_rating_revoked_ids";
    static constexpr std::string_view LAST_CHECK_TIME_KEY = "age_rating_last_revoke_check";

    // What a step needs of its handler; a completion may outlive the handler.
    struct Shared {
        Platform::Storage::StoredSettings* settings;
        std::weak_ptr<RevokedApprovalHandler*> handler;
    };

    void SetCurrentInstallId(const std::optional<std::string>& installId);
    void RefreshRevokedListFromServer(std::function<void(const RevokedIds&)> onComplete);
    static void HandleRevocation(const Shared& shared, const std::string& installId);
    bool ShouldRefreshFromServer() const;
    static void CacheRevokedIds(Platform::Storage::StoredSettings& settings, const RevokedIds& revokedIds);
    static RevokedIds GetCachedRevokedIds(const Platform::Storage::StoredSettings& settings);
    Shared Share() const { return {settings_, self_}; }

    Platform::Storage::StoredSettings* settings_;
    std::shared_ptr<RevokedApprovalHandler*> self_;
};

}  // namespace AgeRating
