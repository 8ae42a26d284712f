#pragma once
// The update window of the start scene: a progress slider with an upper text,
// a percentage and a lower text, a version label, and one dialog (title,
// description, Update / Retry / Download / Cancel buttons). It shows what the
// update chain reports and turns button presses into the chain's next step.
//
// The twelve widget references come from the start scene (scene field names as
// below, values are the ids of the widget components, or of the dialog's scene
// object for "dialogNode"). The window survives scene loads and lives for the
// process.
//
// Dialogs (texts by localisation term unless quoted):
//   ShowRetry              "1425" / "1426"                        Retry        stops the window's routines
//   ShowStorageRetry       "Common/Hotfix/StorageFail" / "...Tip" Retry        stops the window's routines
//   ShowUpgrade            "1429" / "1430"                        Update       stops the window's routines
//   ShowClientTimeInvalid  fixed English texts                    Retry        stops the window's routines
//   ShowDownload(bytes)    "1427" / "1428" with "{0}" = the size  Cancel, Download
// Only the window's own routines stop: routines of other components (the update
// manager's) and platform operations in flight go on.
//
// The first frame (Start), OnRetryClick and OnDownloadClick belong to the update
// chain and are defined with it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Packages/ResourcePlayMode.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

class HotfixWindow : public Platform::Engine::Component {
public:
    static constexpr std::string_view ClientTimeInvalidTitle = "System Time Error";
    static constexpr std::string_view ClientTimeInvalidDescription =
        "Your device time appears to be incorrect. Please correct the system date & time in settings, then tap "
        "Retry.";

    // Slider = progress; upper label = upText; value label = progress x 100 with
    // two decimals (device decimal separator) and "%"; lower label = downText.
    void SetProgress(float progress, std::string_view upText, std::string_view downText);
    void SetVersionText(std::string_view text);

    void ShowRetry();
    // The retry dialog for a download that failed writing the device's storage
    // (e.g. a full disk): the network is not the problem, so it says so.
    void ShowStorageRetry();
    void ShowUpgrade();
    void ShowClientTimeInvalid();
    void ShowDownload(std::int64_t bytes);

    // Retry: restarts the update chain on this window.
    void OnRetryClick();

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) override;

private:
    friend struct HotfixWindowTestAccess;

    enum DialogButtons : unsigned { Cancel = 1u, Retry = 2u, Update = 4u, Download = 8u };

    void Start() override;
    void OnCancelClick();
    void OnDownloadClick();
    void OnUpdateClick();

    void ShowDialog(bool stopsRoutines, std::string_view title, std::string_view description, unsigned buttons);
    void BindButton(const Platform::Engine::Ref<Platform::UI::Button>& button, void (HotfixWindow::*handler)());
    void HideDialog();

    Platform::Packages::ResourcePlayMode PlayMode = Platform::Packages::ResourcePlayMode::EditorSimulateMode;
    std::optional<std::string> appStoreURL;
    std::optional<std::string> googlePlayURL;
    Platform::Engine::Ref<Platform::UI::Slider> slider;
    Platform::Engine::Ref<Platform::UI::Text> progressUpText;
    Platform::Engine::Ref<Platform::UI::Text> progressValueText;
    Platform::Engine::Ref<Platform::UI::Text> progressDownText;
    Platform::Engine::Ref<Platform::UI::Text> titleText;
    Platform::Engine::Ref<Platform::UI::Text> desText;
    Platform::Engine::Ref<Platform::UI::Text> versionText;
    Platform::Engine::Ref<Platform::Engine::GameObject> dialogNode;
    Platform::Engine::Ref<Platform::UI::Button> updateBtn;
    Platform::Engine::Ref<Platform::UI::Button> retryBtn;
    Platform::Engine::Ref<Platform::UI::Button> downLoadBtn;
    Platform::Engine::Ref<Platform::UI::Button> cancelBtn;
};
