/*
 * Stores the label's text and notifies observers; scene loading uses the same setter as code.
 */
#include "Platform/UI/Text.h"

#include "Platform/Engine/TypeRegistry.h"
#include "Platform/UI/WidgetFields.h"

namespace Platform::UI {

ENGINE_REGISTER_COMPONENT(Text, "Text");

void Text::SetText(std::string_view text) {
    if (text_ != text) {
        text_ = std::string(text);
        MarkChanged();
    }
    MarkWritten();
}

void Text::Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext&) {
    auto text = Detail::ReadField<std::string>(
        fields, "Text", "text", [](const nlohmann::json& v) { return v.is_string(); }, "a text");
    // An absent field leaves the current text untouched and triggers no observer.
    if (text) SetText(*text);
}

}  // namespace Platform::UI
