#pragma once
// A developer's scene component for trying the age-rating flows by hand with
// its own simulated manager (never the real one). Choose the kind of user or
// the error in the fields, then run one of the actions; the outcome lands in
// lastResult and in the log ("[AgeRatingTester] ", always written).
//
// The actions are methods reachable by name (SendMessage, CallMethod):
//   "ExecuteTestRequest", "TestMeetsAge13", "TestMeetsAge18"
// and ContextMenu lists them with their labels. There is no inspector here;
// Inspector keeps the fields' headers, tooltips and text areas beside the type.
//
// Scene fields (all optional): "simulatedDelay", "userType", "customAgeLower",
// "customAgeUpper", "customStatus", "simulateError", "errorType" (enumerations
// by number). A field of the wrong kind, or a number that its member cannot
// hold, is a SceneLoadError naming it, and the component keeps its values.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Engine/Component.h"
#include "SDKs/AgeRating/Interfaces/AgeRangeInfo.h"
#include "SDKs/AgeRating/Testing/FakeAgeRatingManager.h"

namespace AgeRating::Testing {

class AgeRatingTester : public Platform::Engine::Component {
public:
    static constexpr std::string_view LogPrefix = "[AgeRatingTester] ";

    enum class SimulatedUserType : std::int32_t {
        VerifiedAdult = 0,
        SupervisedTeen = 1,
        SupervisedChild = 2,
        SupervisedPending = 3,
        SupervisedDenied = 4,
        UnknownUser = 5,
        Custom = 6,
    };

    enum class SimulatedErrorType : std::int32_t {
        NetworkError = 0,
        ApiNotAvailable = 1,
        StoreVersionOutdated = 2,
        AppNotOwned = 3,
        PlatformNotSupported = 4,
    };

    struct ContextMenuAction {
        std::string_view label;
        std::string_view method;
    };
    static constexpr std::array<ContextMenuAction, 3> ContextMenu{{
        {"执行测试请求", "ExecuteTestRequest"},
        {"测试年龄验证 - 13岁", "TestMeetsAge13"},
        {"测试年龄验证 - 18岁", "TestMeetsAge18"},
    }};

    // A text field shown as a multi-line text area that grows between these heights.
    struct TextArea {
        int minLines;
        int maxLines;
    };
    struct InspectorText {
        std::string_view field;
        std::string_view header;   // stands above this field and the ones after it
        std::string_view tooltip;
        std::optional<TextArea> textArea;  // none: a one-line field
    };
    static constexpr std::array<InspectorText, 8> Inspector{{
        {"simulatedDelay", "测试配置", "模拟的响应延迟（秒）", {}},
        {"userType", "模拟用户类型", "选择要模拟的用户类型", {}},
        {"customAgeLower", "自定义年龄范围（当 userType 为 Custom 时使用）", "", {}},
        {"customAgeUpper", "", "", {}},
        {"customStatus", "", "", {}},
        {"simulateError", "模拟错误", "是否模拟错误", {}},
        {"errorType", "", "", {}},
        {"lastResult", "测试结果", "", TextArea{3, 10}},
    }};

    float simulatedDelay = 0.5f;
    SimulatedUserType userType = SimulatedUserType::VerifiedAdult;
    std::int32_t customAgeLower = 13;
    std::int32_t customAgeUpper = 17;
    AgeVerificationStatus customStatus = AgeVerificationStatus::Supervised;
    bool simulateError = false;
    SimulatedErrorType errorType = SimulatedErrorType::NetworkError;
    std::string lastResult;

    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) override;
    void Awake() override;
    void Start() override;

    void ExecuteTestRequest();
    void TestMeetsAge13();
    void TestMeetsAge18();

    // The simulated manager, once made (by the first frame or the first action).
    const std::shared_ptr<FakeAgeRatingManager>& Manager() const { return _fakeManager; }

    static std::string SuccessText(const AgeRangeInfo& range);
    static std::string ErrorText(const AgeRatingError& error);

private:
    void SetupUserType();
    void SetupError();
    AgeRangeInfoPtr GetCurrentAgeRange() const;
    FakeAgeRatingManager& EnsureManager();
    void TestMeetsAge(int age, std::string_view format);

    std::shared_ptr<FakeAgeRatingManager> _fakeManager;
};

}  // namespace AgeRating::Testing
