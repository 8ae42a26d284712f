/*
 * Turns the scene fields into a preset on a simulated manager, asks that manager for an age range,
 * and writes whichever outcome comes back to lastResult and the log. Deserialize fills the fields,
 * Awake publishes the actions by name, and Start or the first action creates the manager.
 * ExecuteTestRequest goes through the manager's delay and callbacks, while the two age checks
 * evaluate a freshly built range at once. Both kinds of action replace the manager's single
 * preset, so running one during another's wait changes the answer still to come.
 */
#include "SDKs/AgeRating/Testing/AgeRatingTester.h"

#include <nlohmann/json.hpp>

#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Json/JsonFields.h"
#include "SDKs/AgeRating/Interfaces/RecordText.h"
#include "SDKs/AgeRating/Testing/FakeAgeRatingData.h"

namespace AgeRating::Testing {

ENGINE_REGISTER_COMPONENT(AgeRatingTester, "AgeRating.Testing.AgeRatingTester");

namespace {

using Detail::Text;
using Platform::Engine::Log;

std::string Prefixed(std::string_view text) { return std::string(AgeRatingTester::LogPrefix) + std::string(text); }

}  // namespace

void AgeRatingTester::Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext&) {
    using Platform::Json::JsonFields;
    if (!fields.is_object()) throw Platform::Engine::SceneLoadError("AgeRatingTester fields must be an object");
    try {
        // Read in full before anything is kept, so a bad field leaves the component as created.
        const float delay = JsonFields::Float(fields, "simulatedDelay", simulatedDelay);
        // The current member is passed as the fallback, so an absent field keeps the value it had.
        const auto user = JsonFields::Integer(fields, "userType", static_cast<std::int32_t>(userType));
        const auto lower = JsonFields::Integer(fields, "customAgeLower", customAgeLower);
        const auto upper = JsonFields::Integer(fields, "customAgeUpper", customAgeUpper);
        const auto status = JsonFields::Integer(fields, "customStatus", static_cast<std::int32_t>(customStatus));
        const bool error = JsonFields::Flag(fields, "simulateError", simulateError);
        const auto errorKind = JsonFields::Integer(fields, "errorType", static_cast<std::int32_t>(errorType));
        simulatedDelay = delay;
        // The cast accepts numbers without an enumerator: a userType of 9 is kept and later takes
        // the default branch of GetCurrentAgeRange, the verified adult.
        userType = static_cast<SimulatedUserType>(user);
        customAgeLower = lower;
        customAgeUpper = upper;
        customStatus = static_cast<AgeVerificationStatus>(status);
        simulateError = error;
        errorType = static_cast<SimulatedErrorType>(errorKind);
    } catch (const Platform::Json::JsonFieldError& error) {
        // Rethrown as SceneLoadError so that the scene loader meets one error type, with the
        // field's problem in its text.
        throw Platform::Engine::SceneLoadError(std::string("AgeRatingTester field ") + error.what());
    }
}

void AgeRatingTester::Awake() {
    RegisterMethod("ExecuteTestRequest", [this](const std::string&) { ExecuteTestRequest(); });
    RegisterMethod("TestMeetsAge13", [this](const std::string&) { TestMeetsAge13(); });
    RegisterMethod("TestMeetsAge18", [this](const std::string&) { TestMeetsAge18(); });
}

// Creates a manager even if an action made one earlier. A request still waiting on the earlier one
// is answered all the same, because its callback holds that manager's presets.
void AgeRatingTester::Start() {
    _fakeManager = std::make_shared<FakeAgeRatingManager>();
    _fakeManager->SimulatedDelay(simulatedDelay);
}

// Lets an action run before Start. A manager made here has its own default delay until
// ExecuteTestRequest copies simulatedDelay into it.
FakeAgeRatingManager& AgeRatingTester::EnsureManager() {
    if (!_fakeManager) _fakeManager = std::make_shared<FakeAgeRatingManager>();
    return *_fakeManager;
}

void AgeRatingTester::ExecuteTestRequest() {
    FakeAgeRatingManager& manager = EnsureManager();
    // Copied on every run, and before the request, because the wait is fixed when the request is
    // made; an edit of the field takes effect on the next run.
    manager.SimulatedDelay(simulatedDelay);
    if (simulateError) {
        SetupError();
    } else {
        SetupUserType();
    }
    // Must precede the request: with a delay of 0 the answer arrives inside RequestAgeRange, and
    // setting this text afterwards would overwrite it.
    lastResult = "请求中...";
    // The answer comes in a later frame: it reaches this component only while it lives.
    const Platform::Engine::Ref<AgeRatingTester> self(this);
    manager.RequestAgeRange(
        [self](const AgeRangeInfoPtr& range) {
            // The text is built before the component is looked up, so the outcome is logged even
            // when the component is gone. The range can be dereferenced because the manager passes
            // a success callback only non-null ranges.
            const std::string text = SuccessText(*range);
            if (auto* tester = self.Get()) tester->lastResult = text;
            Log::Info(Prefixed(text));
        },
        [self](const AgeRatingErrorPtr& error) {
            const std::string text = ErrorText(*error);
            if (auto* tester = self.Get()) tester->lastResult = text;
            Log::Error(Prefixed(text));
        },
        [self] {
            const std::string text = "⚠️ 用户取消";
            if (auto* tester = self.Get()) tester->lastResult = text;
            Log::Warning(Prefixed(text));
        });
}

void AgeRatingTester::TestMeetsAge13() { TestMeetsAge(13, "满足 13 岁要求: "); }

void AgeRatingTester::TestMeetsAge18() { TestMeetsAge(18, "满足 18 岁要求: "); }

// Answers without a request and ignores simulateError. SetupUserType still replaces the preset, so
// an error request waiting at that moment ends in success. The range tested here is a second
// record, so for supervised kinds its install id differs from the preset's.
void AgeRatingTester::TestMeetsAge(int age, std::string_view format) {
    EnsureManager();
    SetupUserType();
    lastResult = std::string(format) + Text(GetCurrentAgeRange()->MeetsMinimumAge(age));
    Log::Info(Prefixed(lastResult));
}

void AgeRatingTester::SetupUserType() { EnsureManager().SetNextResult(GetCurrentAgeRange()); }

void AgeRatingTester::SetupError() {
    AgeRatingErrorPtr error;
    switch (errorType) {
        case SimulatedErrorType::ApiNotAvailable: error = FakeAgeRatingData::CreateApiNotAvailableError(); break;
        case SimulatedErrorType::StoreVersionOutdated: error = FakeAgeRatingData::CreateStoreVersionOutdatedError(); break;
        case SimulatedErrorType::AppNotOwned: error = FakeAgeRatingData::CreateAppNotOwnedError(); break;
        case SimulatedErrorType::PlatformNotSupported: error = FakeAgeRatingData::CreatePlatformNotSupportedError(); break;
        // Covers NetworkError as well as any number without an enumerator.
        default: error = FakeAgeRatingData::CreateNetworkError(); break;
    }
    EnsureManager().SetNextError(std::move(error));
}

AgeRangeInfoPtr AgeRatingTester::GetCurrentAgeRange() const {
    switch (userType) {
        case SimulatedUserType::SupervisedTeen: return FakeAgeRatingData::CreateSupervisedTeen(13, 17);
        case SimulatedUserType::SupervisedChild: return FakeAgeRatingData::CreateSupervisedChild(0, 12);
        case SimulatedUserType::SupervisedPending: return FakeAgeRatingData::CreateSupervisedPendingApproval(13, 17);
        case SimulatedUserType::SupervisedDenied: return FakeAgeRatingData::CreateSupervisedApprovalDenied(13, 17);
        case SimulatedUserType::UnknownUser: return FakeAgeRatingData::CreateUnknownUser();
        case SimulatedUserType::Custom:
            // No install id is passed, so SuccessText shows "无" for a custom user even when
            // customStatus is Supervised.
            return FakeAgeRatingData::CreateCustom(customAgeLower, customAgeUpper, customStatus);
        default: return FakeAgeRatingData::CreateVerifiedAdult();
    }
}

std::string AgeRatingTester::SuccessText(const AgeRangeInfo& range) {
    return "✅ 成功\n状态: " + ToString(range.Status) + "\n年龄范围: " + Text(range.AgeLower) + " - " +
           Text(range.AgeUpper) + "\n年龄分级: " + range.GetAgeRating() + "\n是否成年: " + Text(range.IsAdult()) +
           "\n是否青少年: " + Text(range.IsTeen()) + "\n是否儿童: " + Text(range.IsChild()) +
           "\nInstallId: " + range.InstallId.value_or("无");
}

std::string AgeRatingTester::ErrorText(const AgeRatingError& error) {
    return "❌ 错误\n错误码: " + ToString(error.Code) + "\n原生错误码: " + std::to_string(error.NativeCode) +
           "\n消息: " + Text(error.Message) + "\n可重试: " + Text(error.IsRetryable) + "\n建议: " +
           Text(error.SuggestedResolution);
}

}  // namespace AgeRating::Testing
