/*
 * Runs a RevokedApprovalHandler against a fake server delegate, a manual clock and a captured log.
 * Ids enter through OnAgeRangeReceived; a check then answers from the list kept in the settings or
 * hands over a fetch completion, which the fixture holds until the test supplies an answer. The
 * handler and the tests share three settings keys, and the tests also write them directly to set
 * up a case. Results are read from the callback, from a journal that keeps the order of events,
 * and from a second reader of the same file.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Engine/Log.h"
#include "Platform/Storage/StoredSettings.h"
#include "SDKs/AgeRating/AgeRatingConfig.h"
#include "SDKs/AgeRating/RevokedApprovalHandler.h"
#include "SDKs/AgeRating/Testing/FakeAgeRatingData.h"
#include "Tests/Support/ScratchFolder.h"

using namespace AgeRating;
using namespace std::chrono;
using AgeRating::Testing::FakeAgeRatingData;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::ManualDeviceClock;
using Platform::Storage::StoredSettings;
using RevokedIds = RevokedApprovalHandler::RevokedIds;

namespace {

// These must equal the keys the handler uses. With a wrong key, the checks that expect a key to be
// absent would pass without testing anything.
constexpr const char* IdKey = "age_rating_install_id";
constexpr const char* ListKey = "age_rating_revoked_ids";
constexpr const char* TimeKey = "age_rating_last_revoke_check";

class RevokedApprovalHandlerTest : public ::testing::Test {
protected:
    RevokedApprovalHandlerTest() {
        // The delegate counts the call and parks the completion instead of answering, so the test
        // decides when the answer arrives and what it is.
        handler_.FetchRevokedIdsFromServer = [this](RevokedApprovalHandler::FetchCompletion completion) {
            ++fetches_;
            pending_ = std::move(completion);
        };
        handler_.ReportInstallIdToServer = [this](const std::string& id) { reported_.push_back(id); };
        // The event and the result callback write to the same journal, which makes their relative
        // order testable.
        handler_.OnApprovalRevoked.Add(RevokedApprovalHandler::RevokedEvent::Handler::FromCallable(
            [this](const std::string& id) { journal_.push_back("revoked " + id); }));
    }
    // The flag is static and one test turns it off. Setting it here restores it for the next test
    // even when an assertion ends that one early.
    void TearDown() override { AgeRatingConfig::EnableDebugLog = true; }

    // Checks and, when a fetch started, completes it with `answer`.
    std::optional<bool> Check(const std::optional<RevokedIds>& answer = RevokedIds{}) {
        // Stays empty if the handler never calls back, so comparing with false also proves that an
        // answer came. The callback refers to this local and must run before Check returns.
        std::optional<bool> result;
        handler_.CheckIfRevoked([&](bool revoked) {
            result = revoked;
            journal_.push_back(revoked ? "result true" : "result false");
        });
        // Emptying pending_ before the call keeps a later Check that starts no fetch from running
        // an old completion again.
        if (pending_) std::exchange(pending_, nullptr)(answer);
        return result;
    }
    void Remember(const std::string& id) {
        handler_.OnAgeRangeReceived(FakeAgeRatingData::CreateCustom(13, 17, AgeVerificationStatus::Supervised, id));
    }
    // What another process would read from the file.
    StoredSettings Reloaded() const { return StoredSettings(scratch_.Path()); }

    // Declaration order matters: settings_ takes its path from scratch_ and handler_ is built on
    // settings_, so each is constructed after what it needs and destroyed before it.
    TestSupport::ScratchFolder scratch_{"revoked-approval"};
    StoredSettings settings_{scratch_.Path()};
    ManualDeviceClock clock_{sys_days{year{2026} / 6 / 1} + hours{12}};
    LogCapture log_;
    RevokedApprovalHandler handler_{settings_};
    int fetches_ = 0;
    RevokedApprovalHandler::FetchCompletion pending_;
    std::vector<std::string> reported_;
    std::vector<std::string> journal_;
};

}  // namespace

TEST_F(RevokedApprovalHandlerTest, OnlySupervisedAnswersWithAnIdAreRememberedAndANewIdIsReportedOnce) {
    handler_.OnAgeRangeReceived(nullptr);
    handler_.OnAgeRangeReceived(FakeAgeRatingData::CreateCustom(18, {}, AgeVerificationStatus::Verified, "adult-id"));
    EXPECT_EQ(handler_.CurrentInstallId(), std::nullopt);

    Remember("id-1");
    Remember("id-1");
    EXPECT_EQ(reported_, std::vector<std::string>{"id-1"}) << "stored both times, reported once";
    EXPECT_EQ(Reloaded().GetString(IdKey), "id-1") << "saved at once";
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[RevokedApproval] InstallId updated: id-1"));

    // Neither of the next two answers replaces the stored id: the first has an id but is not
    // supervised, the second is supervised but its id is empty. The denied status is logged all
    // the same.
    handler_.OnAgeRangeReceived(FakeAgeRatingData::CreateCustom(18, {}, AgeVerificationStatus::Declared, "other"));
    handler_.OnAgeRangeReceived(FakeAgeRatingData::CreateCustom(13, 17, AgeVerificationStatus::SupervisedApprovalDenied, ""));
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[RevokedApproval] User has SUPERVISED_APPROVAL_DENIED status"));
    EXPECT_EQ(handler_.CurrentInstallId(), "id-1");
    handler_.OnAgeRangeReceived(FakeAgeRatingData::CreateCustom(13, 17, AgeVerificationStatus::SupervisedPendingApproval, "ID-1"));
    EXPECT_EQ(reported_, (std::vector<std::string>{"id-1", "ID-1"})) << "ids are case-sensitive";
}

TEST_F(RevokedApprovalHandlerTest, ChecksFetchOncePerIntervalAndAnswerFromTheCacheBetween) {
    EXPECT_EQ(Check(), false);
    EXPECT_EQ(fetches_, 0) << "no id, nothing to fetch";

    Remember("id-1");
    EXPECT_EQ(Check(RevokedIds{"someone-else"}), false);
    EXPECT_EQ(fetches_, 1);
    EXPECT_EQ(Reloaded().GetString(ListKey), R"({"ids":["someone-else"]})");
    EXPECT_EQ(Reloaded().GetString(TimeKey), "2026-06-01T12:00:00.0000000Z");

    clock_.Advance(hours{23} + minutes{59});
    EXPECT_EQ(Check(), false);
    EXPECT_EQ(fetches_, 1) << "within 24 hours: the cached list answers";

    // With the 23:59 above this makes exactly 24 hours since the stored time, so a check at the
    // very end of the interval is already due.
    clock_.Advance(minutes{1});
    EXPECT_EQ(Check(RevokedIds{}), false);
    EXPECT_EQ(fetches_, 2);
    EXPECT_EQ(Reloaded().GetString(ListKey), R"({"ids":[]})");

    // A failed fetch answers from the cache and keeps the time, so the next check fetches again.
    clock_.Advance(hours{25});
    // The fetch below fails, so a result of true can come only from this list placed in the cache
    // by hand.
    settings_.SetString(ListKey, R"({"ids":["id-1"]})");
    const std::string lastTime = settings_.GetString(TimeKey);
    journal_.clear();
    EXPECT_EQ(Check(std::nullopt), true);
    EXPECT_EQ(settings_.GetString(TimeKey), lastTime);
    EXPECT_EQ(journal_, (std::vector<std::string>{"revoked id-1", "result true"})) << "the event comes before the result";
    EXPECT_EQ(Reloaded().HasKey(IdKey), false) << "a revoked id is forgotten and saved";
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[RevokedApproval] App approval revoked for installId: id-1"));
    EXPECT_EQ(Check(), false);
    EXPECT_EQ(fetches_, 3) << "the next check has no id and fetches nothing";
    EXPECT_TRUE(settings_.HasKey(ListKey)) << "the list and the time stay";
}

TEST_F(RevokedApprovalHandlerTest, TheIntervalCountsRealTimeInAnyTimeZoneAndUnreadableTimesFetch) {
    const char* previous = getenv("TZ");
    // Copied because setenv may invalidate the text getenv points to. Afterwards the pointer
    // serves only to tell whether TZ was set.
    const std::string previousZone = previous ? previous : "";
    Remember("id-1");
    // The zones lie many hours apart, so mixing local time with UTC would shift the measured
    // interval. Each round adds one fetch: its first check is due, the second, 23 hours later, is
    // not. From the second round on, the first check comes 47 hours after the last fetch.
    for (const char* zone : {"Pacific/Kiritimati", "America/Adak", "UTC"}) {
        setenv("TZ", zone, 1);
        tzset();
        const int before = fetches_;
        clock_.Advance(hours{24});
        Check();
        clock_.Advance(hours{23});
        Check();
        EXPECT_EQ(fetches_, before + 1) << zone;
    }
    if (previous) setenv("TZ", previousZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();

    // Unreadable, or outside years 1 to 9999 once read as UTC: a fetch is due. Year 1 reads
    // (long ago: due); years 2263 and 9999 read too (in the future: not due).
    const struct {
        // The range applies after conversion to UTC: 0001-01-01T00:00:00+00:01 is one minute
        // before year 1 and so counts as unreadable.
        const char* stored;
        bool fetches;
    } times[] = {
        {"yesterday", true},
        {"", true},
        {"2026-13-01T00:00:00Z", true},
        {"0000-12-31T23:59:59.9999999Z", true},
        {"0001-01-01T00:00:00+00:01", true},
        {"10000-01-01T00:00:00Z", true},
        {"0001-01-01T00:00:00.0000000Z", true},
        {"1677-09-21T00:12:43.1454775Z", true},
        {"2030-01-01T00:00:00.0000000Z", false},
        {"2263-01-01T00:00:00.0000000Z", false},
        {"9999-12-31T23:59:59.9999999Z", false},
    };
    for (const auto& t : times) {
        // Set anew for each row because a successful fetch overwrites the time. The fetched list
        // is empty, so id-1 is not revoked and remains for the next row.
        settings_.SetString(TimeKey, t.stored);
        const int before = fetches_;
        Check();
        EXPECT_EQ(fetches_, before + (t.fetches ? 1 : 0)) << '"' << t.stored << '"';
    }
    settings_.SetString(TimeKey, "2030-01-01T00:00:00.0000000Z");
    const int before = fetches_;
    Check();
    EXPECT_EQ(fetches_, before) << "a time in the future: no fetch until the interval has passed after it";

    // The stored 2030 time would still block fetching with an interval of 0. Once it is gone, the
    // first check stores the current time, and the second is due with no time elapsed.
    settings_.DeleteKey(TimeKey);
    handler_.CheckIntervalHours = 0;
    Check();
    Check();
    EXPECT_EQ(fetches_, before + 2) << "an interval of 0 fetches at every check";
}

TEST_F(RevokedApprovalHandlerTest, WithoutAFetchDelegateEveryDueCheckWarnsAndUsesTheCache) {
    AgeRatingConfig::EnableDebugLog = false;
    handler_.FetchRevokedIdsFromServer = nullptr;
    Remember("id-1");
    settings_.SetString(ListKey, "not json");
    EXPECT_EQ(Check(), false) << "an unreadable cache is an empty list";
    settings_.SetString(ListKey, R"({"other":1})");
    EXPECT_EQ(Check(), false);
    settings_.SetString(ListKey, R"({"ids":[1,2]})");
    EXPECT_EQ(Check(), false);
    EXPECT_EQ(log_.Lines(LogLevel::Warning),
              std::vector<std::string>(3, "[RevokedApproval] FetchRevokedIdsFromServer delegate not set"));
    EXPECT_TRUE(log_.Lines(LogLevel::Info).empty());
    // No time is stored without a fetch, so each check stays due; that is why three checks gave
    // three warnings.
    EXPECT_FALSE(settings_.HasKey(TimeKey));

    settings_.SetString(ListKey, R"({"ids":["a","id-1","a"]})");
    EXPECT_EQ(Check(), true);
    // The check above has already forgotten the id, so this shows that a null callback is accepted
    // when there is nothing to look up.
    handler_.CheckIfRevoked(nullptr);
}

TEST_F(RevokedApprovalHandlerTest, ClearCacheForgetsEverythingAndAFetchMayOutliveItsHandler) {
    Remember("id-1");
    // Fills the list and the time, so that ClearCache has all three keys to remove.
    Check(RevokedIds{"x"});
    handler_.ClearCache();
    for (const char* key : {IdKey, ListKey, TimeKey}) EXPECT_FALSE(Reloaded().HasKey(key)) << key;

    std::optional<bool> late;
    {
        RevokedApprovalHandler shortLived(settings_);
        shortLived.FetchRevokedIdsFromServer = [this](RevokedApprovalHandler::FetchCompletion completion) {
            pending_ = std::move(completion);
        };
        // Written after the handler was built and without OnAgeRangeReceived, so the check has to
        // take the id from the settings.
        settings_.SetString(IdKey, "id-2");
        shortLived.CheckIfRevoked([&](bool revoked) { late = revoked; });
    }
    // The handler is gone by now, yet its completion still stores the list, deletes the id and
    // answers. The settings it works on must therefore outlive it.
    std::exchange(pending_, nullptr)(RevokedIds{"id-2"});
    EXPECT_EQ(late, true);
    EXPECT_FALSE(settings_.HasKey(IdKey));
    EXPECT_EQ(settings_.GetString(ListKey), R"({"ids":["id-2"]})");
}
