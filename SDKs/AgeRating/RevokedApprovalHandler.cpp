/*
 * Remembers the install id of a supervised user and checks it against a list of revoked ids.
 * OnAgeRangeReceived stores the id; CheckIfRevoked later compares it with the server's list, or
 * with the cached one while the last fetch is recent enough. The id, the list and the fetch time
 * all live in the stored settings, so they carry over between handlers. Fetch replies may arrive
 * late, so they work on the settings and on copied values rather than on the handler directly.
 */
#include "SDKs/AgeRating/RevokedApprovalHandler.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Storage/StoredSettings.h"
#include "Platform/Text/DateTimeText.h"
#include "SDKs/AgeRating/AgeRatingLog.h"

namespace AgeRating {
namespace {

using Platform::Engine::DeviceClock;
using Platform::Text::DateTimeText;

// The shape of the cached list.
struct RevokedIdsWrapper {
    std::vector<std::string> ids;
};

}  // namespace

RevokedApprovalHandler::RevokedApprovalHandler() : RevokedApprovalHandler(Platform::Storage::StoredSettings::Default()) {}

// The settings are held by plain pointer and not owned: they must outlive the handler and any
// fetch still pending, whose reply writes through the same pointer.
RevokedApprovalHandler::RevokedApprovalHandler(Platform::Storage::StoredSettings& settings)
    : settings_(&settings), self_(std::make_shared<RevokedApprovalHandler*>(this)) {}

std::optional<std::string> RevokedApprovalHandler::CurrentInstallId() const {
    if (!settings_->HasKey(INSTALL_ID_CACHE_KEY)) return std::nullopt;
    return settings_->GetString(INSTALL_ID_CACHE_KEY);
}

void RevokedApprovalHandler::SetCurrentInstallId(const std::optional<std::string>& installId) {
    // An absent or empty id leaves the stored one alone, so this method cannot erase it;
    // ClearCache and HandleRevocation do.
    if (!installId || installId->empty()) return;
    settings_->SetString(INSTALL_ID_CACHE_KEY, *installId);
    settings_->Save();
}

void RevokedApprovalHandler::OnAgeRangeReceived(const AgeRangeInfoPtr& ageRange) {
    if (!ageRange) return;
    switch (ageRange->Status) {
        case AgeVerificationStatus::Supervised:
        case AgeVerificationStatus::SupervisedPendingApproval: break;
        case AgeVerificationStatus::SupervisedApprovalDenied:
            Detail::AgeRatingLog(LOG_TAG).Info("User has SUPERVISED_APPROVAL_DENIED status");
            break;
        // Verified, Declared, Unknown and unnamed numbers stop here, leaving a previously stored
        // id untouched.
        default: return;
    }
    const std::optional<std::string>& installId = ageRange->InstallId;
    if (!installId || installId->empty()) return;
    // Must be read before the new id is stored, or the comparison below would always find them
    // equal. With "A" stored, receiving "B" saves and reports "B"; receiving "B" again reports
    // nothing.
    const std::optional<std::string> previous = CurrentInstallId();
    SetCurrentInstallId(installId);
    if (previous == installId) return;
    Detail::AgeRatingLog(LOG_TAG).Info("InstallId updated: " + *installId);
    if (ReportInstallIdToServer) ReportInstallIdToServer(*installId);
}

// Without a stored id the answer is false at once, with no fetch. With the cached list, onResult
// runs before this method returns; with a fetch, it runs when the reply is handled.
void RevokedApprovalHandler::CheckIfRevoked(std::function<void(bool revoked)> onResult) {
    const std::optional<std::string> installId = CurrentInstallId();
    if (!installId || installId->empty()) {
        if (onResult) onResult(false);
        return;
    }
    // The id is copied, so a late reply is judged by the id this check began with. On a revocation
    // the event is raised before onResult gets true.
    auto decide = [shared = Share(), id = *installId, onResult](const RevokedIds& revokedIds) {
        const bool revoked = revokedIds.count(id) > 0;
        if (revoked) HandleRevocation(shared, id);
        if (onResult) onResult(revoked);
    };
    if (ShouldRefreshFromServer()) {
        RefreshRevokedListFromServer(std::move(decide));
    } else {
        decide(GetCachedRevokedIds(*settings_));
    }
}

void RevokedApprovalHandler::RefreshRevokedListFromServer(std::function<void(const RevokedIds&)> onComplete) {
    if (!FetchRevokedIdsFromServer) {
        Detail::AgeRatingLog(LOG_TAG).AlwaysWarning("FetchRevokedIdsFromServer delegate not set");
        // The fetch time is not touched here, so a check that was due stays due.
        if (onComplete) onComplete(GetCachedRevokedIds(*settings_));
        return;
    }
    // Copied to a local so that the reply's lambda does not capture this and can still update the
    // cache once the handler is gone.
    Platform::Storage::StoredSettings* settings = settings_;
    FetchRevokedIdsFromServer([settings, onComplete = std::move(onComplete)](const std::optional<RevokedIds>& revokedIds) {
        // A present but empty set is a valid answer and replaces the cache. No value means the
        // fetch failed: the cached list is used and the time stays as it was, so the next check
        // tries again.
        if (revokedIds) {
            CacheRevokedIds(*settings, *revokedIds);
            settings->SetString(LAST_CHECK_TIME_KEY, DateTimeText::FormatRoundTrip(DeviceClock::UtcNow()));
            settings->Save();
            if (onComplete) onComplete(*revokedIds);
        } else if (onComplete) {
            onComplete(GetCachedRevokedIds(*settings));
        }
    });
}

// The id is deleted and saved before the event, so listeners already see no current id, and
// further checks answer false until a new id is stored. The event is skipped when the handler no
// longer exists.
void RevokedApprovalHandler::HandleRevocation(const Shared& shared, const std::string& installId) {
    Detail::AgeRatingLog(LOG_TAG).Info("App approval revoked for installId: " + installId);
    shared.settings->DeleteKey(INSTALL_ID_CACHE_KEY);
    shared.settings->Save();
    if (const auto handler = shared.handler.lock()) (*handler)->OnApprovalRevoked.Invoke(installId);
}

// A missing or unreadable time counts as due.
bool RevokedApprovalHandler::ShouldRefreshFromServer() const {
    const std::string text = settings_->GetString(LAST_CHECK_TIME_KEY, "");
    if (text.empty()) return true;
    const auto lastCheck = DateTimeText::ParseInstant(text);
    if (!lastCheck) return true;
    // In ticks: a stored time of any year 1 to 9999 is read, and the difference fits.
    const std::chrono::duration<double, std::ratio<3600>> elapsed =
        Platform::Text::DateTime::FromUtc(DeviceClock::UtcNow()).sinceEpoch - lastCheck->sinceEpoch;
    // Hours are fractional, so 90 minutes count as 1.5; reaching the interval exactly is already
    // due.
    return elapsed.count() >= CheckIntervalHours;
}

// Stores the ids as {"ids":[...]}, the shape GetCachedRevokedIds looks for. It does not save; the
// caller does so once the fetch time is written too.
void RevokedApprovalHandler::CacheRevokedIds(Platform::Storage::StoredSettings& settings, const RevokedIds& revokedIds) {
    const RevokedIdsWrapper wrapper{{revokedIds.begin(), revokedIds.end()}};
    settings.SetString(REVOKED_IDS_CACHE_KEY, nlohmann::json{{"ids", wrapper.ids}}.dump());
}

RevokedApprovalHandler::RevokedIds RevokedApprovalHandler::GetCachedRevokedIds(
    const Platform::Storage::StoredSettings& settings) {
    const std::string text = settings.GetString(REVOKED_IDS_CACHE_KEY, "");
    if (text.empty()) return {};
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        if (!parsed.is_object()) return {};
        RevokedIdsWrapper wrapper;
        if (const auto ids = parsed.find("ids"); ids != parsed.end() && !ids->is_null()) {
            // An entry that is not a string makes the conversion throw, so {"ids":["a",7]} reads
            // as an empty list, not as "a" alone.
            wrapper.ids = ids->get<std::vector<std::string>>();
        }
        return RevokedIds(wrapper.ids.begin(), wrapper.ids.end());
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

// With the fetch time gone too, the first check after a new id is stored goes to the server.
void RevokedApprovalHandler::ClearCache() {
    settings_->DeleteKey(INSTALL_ID_CACHE_KEY);
    settings_->DeleteKey(REVOKED_IDS_CACHE_KEY);
    settings_->DeleteKey(LAST_CHECK_TIME_KEY);
    settings_->Save();
}

}  // namespace AgeRating
