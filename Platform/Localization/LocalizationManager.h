#pragma once
// Looks up the texts shown to the user by term key, in the current language,
// from one table shipped with the app. Process-wide; main thread in practice,
// but every call is guarded by a lock so a stray lookup from another thread is
// harmless.
//
// Table format (JSON, UTF-8):
//
//   {
//     "languages": ["zh", "en"],          // non-empty, unique codes; the first is the default
//     "defaultLanguage": "en",            // optional: overrides the default (must be listed)
//     "terms": {
//       "Common/Hotfix/Init": { "zh": "正在初始化", "en": "Initialising" },
//       "1428":               { "en": "Download {0}?" }
//     }
//   }
//
// A term need not have a text for every language; a language it lacks falls
// back to the default language's text. Every text must be a JSON string and
// every language key must be listed in "languages".
//
// Lookups of a term the table does not hold return the term itself and write
// one warning line per term. When no table was loaded, the first lookup tries
// the resource "Localization/Terms" (Resources folder, .json) once.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Localization {

class LocalizationManager {
public:
    static constexpr std::string_view DefaultTablePath = "Localization/Terms";

    // Replaces the table and selects its default language. A table that is not
    // valid throws LocalizationTableError and leaves the current one in place.
    static void LoadTableFromText(std::string_view jsonText);
    static void LoadTable(const nlohmann::json& table);
    // Loads the table from the resources folder; false when the resource is absent.
    static bool LoadTableFromResources(std::string_view resourcePath = DefaultTablePath);

    static bool HasTable();
    static std::vector<std::string> Languages();
    static std::string CurrentLanguage();
    // Throws std::invalid_argument for a language the table does not list.
    static void SetCurrentLanguage(std::string_view language);

    static bool HasTerm(std::string_view term);
    // The term's text in the current language (or the default language); the
    // term itself when the table does not hold it.
    static std::string GetTranslation(std::string_view term);

    // Forgets the table, the language and the warnings given (tests).
    static void Reset();
};

}  // namespace Platform::Localization
