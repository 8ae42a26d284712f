#pragma once
// A text label. Scene fields: {"text": "..."} (optional, "" by default).
// Registered as the component type "Text".

#include <string>
#include <string_view>

#include "Platform/UI/Widget.h"

namespace Platform::UI {

class Text : public Widget {
public:
    const std::string& text() const { return text_; }
    // Counts as a change only when the text differs.
    void SetText(std::string_view text);

    void Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) override;

private:
    std::string text_;
};

}  // namespace Platform::UI
