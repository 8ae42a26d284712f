#pragma once
// The update chain's progress steps: a value with a localised term's text as the
// upper text and "" as the lower text. The window may be gone (the manager
// outlives nothing, but tests tear worlds down); then nothing is shown.

#include <string_view>

#include "Platform/Localization/LocalizationManager.h"
#include "Scripts/Base/HotfixWindow.h"

inline void ShowStageProgress(HotfixWindow* window, float progress, std::string_view term) {
    if (window) window->SetProgress(progress, Platform::Localization::LocalizationManager::GetTranslation(term), "");
}
