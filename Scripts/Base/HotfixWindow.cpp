#include "Scripts/Base/HotfixWindow.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/SceneLoadContext.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Localization/LocalizationManager.h"
#include "Scripts/Base/Tool/StringExtension.h"

using Platform::Engine::Ref;
using Platform::Localization::LocalizationManager;
using Platform::UI::Button;

ENGINE_REGISTER_COMPONENT(HotfixWindow, "HotfixWindow");

namespace {

// progress x 100 with two decimals and the device's decimal separator, then "%".
std::string Percentage(float progress) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(progress * 100.0f));
    std::string text = buffer;
    const char separator = Platform::App::Application::decimalSeparator();
    for (char& c : text) {
        if (c == '.') c = separator;
    }
    return text + "%";
}

// Every "{0}" replaced by the argument; any other brace is left as it stands.
std::string SubstituteFirstArgument(std::string format, const std::string& argument) {
    static constexpr std::string_view Placeholder = "{0}";
    for (auto at = format.find(Placeholder); at != std::string::npos;
         at = format.find(Placeholder, at + argument.size()))
        format.replace(at, Placeholder.size(), argument);
    return format;
}

void SetLabel(const Ref<Platform::UI::Text>& label, std::string_view text) {
    if (auto* widget = label.Get()) widget->SetText(text);
}

void SetShown(const Ref<Button>& button, bool shown) {
    if (auto* widget = button.Get()) widget->gameObject().SetActive(shown);
}

}  // namespace

void HotfixWindow::Awake() {
    BindButton(updateBtn, &HotfixWindow::OnUpdateClick);
    BindButton(retryBtn, &HotfixWindow::OnRetryClick);
    BindButton(cancelBtn, &HotfixWindow::OnCancelClick);
    BindButton(downLoadBtn, &HotfixWindow::OnDownloadClick);
    Platform::Engine::DontDestroyOnLoad(gameObject());
}

void HotfixWindow::BindButton(const Ref<Button>& button, void (HotfixWindow::*handler)()) {
    auto* widget = button.Get();
    if (!widget) return;
    // The button may outlive the window: reach the window through a weak reference.
    widget->AddListener([self = Ref<HotfixWindow>(this), handler] {
        if (auto* window = self.Get()) (window->*handler)();
    });
}

void HotfixWindow::Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) {
    auto reference = [&](const char* name) -> const nlohmann::json& {
        auto it = fields.find(name);
        if (it == fields.end())
            throw Platform::Engine::SceneLoadError(std::string("HotfixWindow needs the widget reference \"") + name +
                                                   "\"");
        return *it;
    };
    slider = context.Component<Platform::UI::Slider>(reference("slider"));
    progressUpText = context.Component<Platform::UI::Text>(reference("progressUpText"));
    progressValueText = context.Component<Platform::UI::Text>(reference("progressValueText"));
    progressDownText = context.Component<Platform::UI::Text>(reference("progressDownText"));
    titleText = context.Component<Platform::UI::Text>(reference("titleText"));
    desText = context.Component<Platform::UI::Text>(reference("desText"));
    versionText = context.Component<Platform::UI::Text>(reference("versionText"));
    dialogNode = context.Object(reference("dialogNode"));
    updateBtn = context.Component<Button>(reference("updateBtn"));
    retryBtn = context.Component<Button>(reference("retryBtn"));
    downLoadBtn = context.Component<Button>(reference("downLoadBtn"));
    cancelBtn = context.Component<Button>(reference("cancelBtn"));
}

void HotfixWindow::SetProgress(float progress, std::string_view upText, std::string_view downText) {
    if (auto* widget = slider.Get()) widget->SetValue(progress);
    SetLabel(progressUpText, upText);
    SetLabel(progressValueText, Percentage(progress));
    SetLabel(progressDownText, downText);
}

void HotfixWindow::SetVersionText(std::string_view text) { SetLabel(versionText, text); }

void HotfixWindow::ShowRetry() {
    ShowDialog(true, LocalizationManager::GetTranslation("1425"), LocalizationManager::GetTranslation("1426"), Retry);
}

void HotfixWindow::ShowStorageRetry() {
    ShowDialog(true, LocalizationManager::GetTranslation("Common/Hotfix/StorageFail"),
               LocalizationManager::GetTranslation("Common/Hotfix/StorageFailTip"), Retry);
}

void HotfixWindow::ShowUpgrade() {
    ShowDialog(true, LocalizationManager::GetTranslation("1429"), LocalizationManager::GetTranslation("1430"),
               Update);
}

void HotfixWindow::ShowClientTimeInvalid() {
    ShowDialog(true, ClientTimeInvalidTitle, ClientTimeInvalidDescription, Retry);
}

void HotfixWindow::ShowDownload(std::int64_t bytes) {
    std::string description =
        SubstituteFirstArgument(LocalizationManager::GetTranslation("1428"), StringExtension::FormatBytes(bytes));
    ShowDialog(false, LocalizationManager::GetTranslation("1427"), description, Cancel | Download);
}

void HotfixWindow::ShowDialog(bool stopsRoutines, std::string_view title, std::string_view description,
                              unsigned buttons) {
    if (stopsRoutines) StopAllRoutines();
    SetLabel(titleText, title);
    SetLabel(desText, description);
    if (auto* node = dialogNode.Get()) node->SetActive(true);
    SetShown(cancelBtn, (buttons & Cancel) != 0);
    SetShown(retryBtn, (buttons & Retry) != 0);
    SetShown(updateBtn, (buttons & Update) != 0);
    SetShown(downLoadBtn, (buttons & Download) != 0);
}

void HotfixWindow::HideDialog() {
    if (auto* node = dialogNode.Get()) node->SetActive(false);
}

void HotfixWindow::OnCancelClick() { HideDialog(); }

void HotfixWindow::OnUpdateClick() { Platform::App::Application::OpenURL(googlePlayURL.value_or("")); }
