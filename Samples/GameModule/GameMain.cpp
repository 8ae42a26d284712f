/*
 * Carries the game scene from its stored fields to the message that the game runs. Deserialize
 * fills the title and the welcome asset name, which Awake and Start then use. Start logs the
 * welcome text and the age band first, then either reports at once or leaves the report to a
 * callback held by the SequenceShowcase.
 */
#include "Samples/GameModule/GameMain.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/SendMessage.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Packages/PackageManager.h"
#include "Platform/Packages/RawFileHandle.h"
#include "Samples/GameModule/AgeBandCheck.h"
#include "Samples/GameModule/SequenceShowcase.h"

namespace DemoGame {

using Platform::Engine::Log;

ENGINE_REGISTER_COMPONENT(GameMain, "DemoGame.GameMain");

void GameMain::Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext&) {
    // The current title is the fallback, so a missing field keeps "Game"; a missing asset name
    // becomes empty, which ReadWelcome answers with a note.
    title_ = fields.value("title", title_);
    welcomeAsset_ = fields.value("welcomeAsset", std::string());
}

void GameMain::Awake() {
    Log::Info("[DemoGame] " + title_ + ": game code loaded, scene object " + gameObject().Name());
}

void GameMain::Start() {
    Log::Info("[DemoGame] " + ReadWelcome());
    AgeBandCheck::AskOnce();
    // The game counts as running once the scene's sequence has been shown.
    if (auto showcase = Platform::Engine::FindObjectOfType<SequenceShowcase>()) {
        // The callback may run many frames later, so it holds a Ref and tests it instead of
        // capturing a bare this.
        showcase->WhenShown([self = Platform::Engine::Ref<GameMain>(this)] {
            if (self) self->ReportRunning();
        });
        // Without this return the game would report twice, now and again from the callback.
        return;
    }
    ReportRunning();
}

void GameMain::ReportRunning() {
    Log::Info("[DemoGame] " + title_ + " is running");
    Platform::Engine::SendMessage(HostObjectName, RunningMessage, title_);
}

std::string GameMain::ReadWelcome() const {
    if (welcomeAsset_.empty()) return "no welcome text configured";
    const auto package = Platform::Packages::PackageManager::DefaultPackage();
    if (!package) return "no default package to read the welcome text from";
    // Failures become text to log, so a missing welcome file does not keep Start from reporting.
    try {
        Platform::Packages::RawFileHandle handle = package->LoadRawFileSync(welcomeAsset_);
        if (!handle.IsValid()) return "welcome text unavailable: " + handle.LastError();
        // The text is taken out before the handle is released.
        std::string text = handle.GetRawFileText();
        handle.Release();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    } catch (const std::exception& error) {
        return std::string("welcome text unavailable: ") + error.what();
    }
}

}  // namespace DemoGame
