/*
 * Tests the Text, Slider and Button widgets on live game objects, created either from scene JSON
 * or directly through AddComponent. Bad input is not fatal: a field of the wrong type is logged
 * and leaves the default, and a slider value out of range is clamped. Setting a value feeds
 * revision counters and two observers, which differ in whether an unchanged value counts. Click
 * runs a button's listeners, and the last tests let those listeners clear the list, throw, or
 * destroy the button while the click is still running.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

using namespace Platform::Engine;
using Platform::UI::Button;
using Platform::UI::Slider;
using Platform::UI::Text;

namespace {

// The test framework builds a new fixture for each test, so each one starts with an Engine of its
// own, which is there before the test body creates objects.
class WidgetsTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(WidgetsTest, SceneFileCreatesWidgetsByTypeNameWithTheirFields) {
    auto objects = SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({
      "objects": [
        {"id": 1, "name": "Label", "components": [{"type": "Text", "fields": {"text": "Hello"}}]},
        {"id": 2, "name": "Bar", "components": [{"type": "Slider", "fields": {"value": 0.25}}]},
        {"id": 3, "name": "Ok", "components": [{"type": "Button", "fields": {"interactable": false}}]},
        {"id": 4, "name": "Plain", "components": [{"type": "Text"}, {"type": "Slider"}, {"type": "Button"}]}
      ]})"));
    // Stops the test here on a wrong count, as the lines below index into the list.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->GetComponent<Text>()->text(), "Hello");
    EXPECT_FLOAT_EQ(objects[1]->GetComponent<Slider>()->value(), 0.25f);
    EXPECT_FALSE(objects[2]->GetComponent<Button>()->interactable());
    // The fourth object names its components without fields, so these are the defaults: empty
    // text, 0 and interactable.
    EXPECT_EQ(objects[3]->GetComponent<Text>()->text(), "");
    EXPECT_FLOAT_EQ(objects[3]->GetComponent<Slider>()->value(), 0.0f);
    EXPECT_TRUE(objects[3]->GetComponent<Button>()->interactable());
}

// Each scene holds one object with one component whose field has the wrong JSON type. The object
// must still load, with an error naming the component and field and the default left in place. A 1
// does not pass as a flag.
TEST_F(WidgetsTest, FieldOfTheWrongTypeIsReportedAndNotTaken) {
    const struct {
        const char* scene;
        const char* error;
    } cases[] = {
        {R"({"objects":[{"id":1,"components":[{"type":"Text","fields":{"text":5}}]}]})",
         "Text field \"text\" must be a text"},
        {R"({"objects":[{"id":1,"components":[{"type":"Slider","fields":{"value":"half"}}]}]})",
         "Slider field \"value\" must be a number"},
        {R"({"objects":[{"id":1,"components":[{"type":"Button","fields":{"interactable":1}}]}]})",
         "Button field \"interactable\" must be a flag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        LogCapture log;
        auto objects = SceneManager::LoadSceneFromJson(nlohmann::json::parse(c.scene));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        ASSERT_EQ(objects.size(), 1u);
        // GetComponent gives null for a type the object does not have, so in each case only the
        // check for that scene's widget runs.
        if (auto* text = objects[0]->GetComponent<Text>()) {
            EXPECT_EQ(text->text(), "");
        }
        if (auto* slider = objects[0]->GetComponent<Slider>()) {
            EXPECT_EQ(slider->value(), 0.0f);
        }
        if (auto* button = objects[0]->GetComponent<Button>()) {
            EXPECT_TRUE(button->interactable());
        }
    }
}

TEST_F(WidgetsTest, SliderClampsIntoZeroToOne) {
    auto& slider = GameObject::Create("Bar")->AddComponent<Slider>();
    // NaN needs a rule of its own: comparisons with it are false, so a plain clamp could let it
    // through. It becomes 0, while infinity clamps to 1 like other values that are too large.
    const struct {
        float in;
        float out;
    } cases[] = {{0.5f, 0.5f}, {-0.25f, 0.0f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        slider.SetValue(c.in);
        EXPECT_EQ(slider.value(), c.out) << "in " << c.in;
    }
}

TEST_F(WidgetsTest, RevisionCountsOnlyVisibleChanges) {
    auto& text = GameObject::Create("Label")->AddComponent<Text>();
    auto& slider = GameObject::Create("Bar")->AddComponent<Slider>();
    // This counter is shared by the widgets, so the test compares against a starting value, read
    // after both widgets exist, instead of a fixed number.
    const auto before = Platform::UI::Widget::AnyRevision();
    text.SetText("a");
    text.SetText("a");
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    EXPECT_EQ(text.Revision(), 1u);
    EXPECT_EQ(slider.Revision(), 1u);
    // Four sets but only two changes, one in each widget.
    EXPECT_EQ(Platform::UI::Widget::AnyRevision(), before + 2);

    std::vector<std::string> told;
    // The change observer hears only values that differ; the write observer hears every set, even
    // of the same value. On a change the change observer goes first, and both already see the new
    // text.
    text.SetChangeObserver([&] { told.push_back("changed " + text.text()); });
    text.SetWriteObserver([&] { told.push_back("written " + text.text()); });
    text.SetText("b");
    text.SetText("b");
    EXPECT_EQ(told, (std::vector<std::string>{"changed b", "written b", "written b"}));

    told.clear();
    slider.SetChangeObserver([&] { told.push_back("changed slider"); });
    slider.SetWriteObserver([&] { told.push_back("written slider"); });
    slider.SetValue(0.75f);
    slider.SetValue(0.75f);
    EXPECT_EQ(told, (std::vector<std::string>{"changed slider", "written slider", "written slider"}));
}

// A click needs the button interactable, its object active and the component enabled. Each
// condition is broken alone and mended before the next, so each refusal has a single cause.
TEST_F(WidgetsTest, ClickRunsListenersInOrderOnlyWhenPressable) {
    auto object = GameObject::Create("Ok");
    auto& button = object->AddComponent<Button>();
    std::vector<int> calls;
    button.AddListener([&] { calls.push_back(1); });
    button.AddListener([&] { calls.push_back(2); });

    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    button.SetInteractable(true);
    object->SetActive(false);
    EXPECT_FALSE(button.Click());
    object->SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    // Refused clicks neither ran a listener nor counted: two calls and one click remain from the
    // first press.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(button.ClickCount(), 1);
}

TEST_F(WidgetsTest, ListenerMayClearListenersOrThrowWithoutStoppingTheOthers) {
    auto& button = GameObject::Create("Ok")->AddComponent<Button>();
    int later = 0;
    // Clears the list while Click is going through it. The listeners after it must still run, so a
    // click works on the listeners present when it began.
    button.AddListener([&] { button.RemoveAllListeners(); });
    button.AddListener([] { throw std::runtime_error("boom"); });
    // Not a std::exception, so there is no message to log and the error reads "unknown error".
    button.AddListener([] { throw 42; });
    button.AddListener([&] { ++later; });

    LogCapture log;
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed: unknown error"));
    EXPECT_EQ(button.ListenerCount(), 0);
    // The list is empty by now, yet the press still counts as a click; having no listeners is not
    // a refusal.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(later, 1);
}

TEST_F(WidgetsTest, ListenerMayDestroyTheButton) {
    auto object = GameObject::Create("Ok");
    auto& button = object->AddComponent<Button>();
    int after = 0;
    // Destroys the button in the middle of its own click. The second listener must still run, so
    // the listeners being called have to outlive the button.
    button.AddListener([&] { DestroyImmediate(object); });
    button.AddListener([&] { ++after; });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(after, 1);
    // The handle notices that its object is gone and tests false. The button reference dangles
    // from here on and must not be used.
    EXPECT_FALSE(object);
}

}  // namespace
