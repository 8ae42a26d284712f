/*
 * Turns JSON into a checked Table, holds it in one process-wide State and answers text lookups
 * from it. ParseTableText checks and parses the text, ParseTable and the Read helpers check its
 * shape, and Install puts the finished table in place. The public loaders parse before they take
 * the lock, so a refused table changes nothing. HasTerm and GetTranslation may first load the
 * default resource; the other queries report only what is already installed.
 */
#include "Platform/Localization/LocalizationManager.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/Resources.h"
#include "Platform/Json/JsonNesting.h"
#include "Platform/Localization/LocalizationTableError.h"

namespace Platform::Localization {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;  // language -> text

// After ParseTable, `languages` is non-empty without duplicates, and `defaultLanguage` and each
// language key in `terms` are among them. std::less<> lets the maps be searched with a string_view
// without building a string.
struct Table {
    std::vector<std::string> languages;
    std::string defaultLanguage;
    std::map<std::string, Texts, std::less<>> terms;
};

// `mutex` guards the other fields. It is not recursive, so code that holds it must call Install
// directly, not a public loader, which would lock again. `currentLanguage` is empty until a table
// is installed.
struct State {
    std::mutex mutex;
    std::optional<Table> table;
    std::string currentLanguage;
    bool triedResources = false;
    std::set<std::string, std::less<>> warnedTerms;
};

// Built on first use, so it is ready even for a call made during static initialisation, and C++
// makes that first construction thread-safe.
State& TheState() {
    static State state;
    return state;
}

bool Lists(const std::vector<std::string>& languages, std::string_view language) {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

std::vector<std::string> ReadLanguages(const nlohmann::json& table) {
    auto it = table.find("languages");
    if (it == table.end() || !it->is_array() || it->empty())
        throw LocalizationTableError("localisation table: \"languages\" must be a non-empty array of texts");
    std::vector<std::string> languages;
    for (const auto& entry : *it) {
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty())
            throw LocalizationTableError("localisation table: every language must be a non-empty text");
        const auto& code = entry.get_ref<const std::string&>();
        // `languages` holds only the codes accepted so far, so a second "en" is caught when it is
        // reached.
        if (Lists(languages, code)) throw LocalizationTableError("localisation table: language listed twice: " + code);
        languages.push_back(code);
    }
    return languages;
}

std::string ReadDefaultLanguage(const nlohmann::json& table, const std::vector<std::string>& languages) {
    auto it = table.find("defaultLanguage");
    // front() relies on ReadLanguages having refused an empty list. Only a missing key takes this
    // path; an explicit null is refused below.
    if (it == table.end()) return languages.front();
    if (!it->is_string() || !Lists(languages, it->get_ref<const std::string&>()))
        throw LocalizationTableError("localisation table: \"defaultLanguage\" must be one of \"languages\"");
    return it->get<std::string>();
}

// An empty object is accepted: the term then exists, but a lookup finds no text and returns the
// key.
Texts ReadTerm(const std::string& term, const nlohmann::json& texts, const std::vector<std::string>& languages) {
    if (!texts.is_object()) throw LocalizationTableError("localisation table: term \"" + term + "\" must be an object");
    Texts result;
    for (const auto& [language, text] : texts.items()) {
        if (!Lists(languages, language))
            throw LocalizationTableError("localisation table: term \"" + term + "\" names unlisted language \"" +
                                         language + "\"");
        if (!text.is_string())
            throw LocalizationTableError("localisation table: term \"" + term + "\" text for \"" + language +
                                         "\" must be a text");
        result.emplace(language, text.get<std::string>());
    }
    return result;
}

Table ParseTable(const nlohmann::json& json) {
    if (!json.is_object()) throw LocalizationTableError("localisation table: the document must be an object");
    Table table;
    // The languages must be read first, since the default language and each term are checked
    // against them.
    table.languages = ReadLanguages(json);
    table.defaultLanguage = ReadDefaultLanguage(json, table.languages);
    auto terms = json.find("terms");
    if (terms == json.end() || !terms->is_object())
        throw LocalizationTableError("localisation table: \"terms\" must be an object");
    for (const auto& [term, texts] : terms->items()) table.terms.emplace(term, ReadTerm(term, texts, table.languages));
    return table;
}

Table ParseTableText(std::string_view jsonText) {
    // Depth is checked before the parse, so a text nested 65 levels deep is refused without
    // building a document.
    if (!Json::JsonNesting::Within(jsonText))
        throw LocalizationTableError("localisation table is " + Json::JsonNesting::TooDeepText());
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& error) {
        throw LocalizationTableError(std::string("localisation table is not JSON: ") + error.what());
    }
    return ParseTable(json);
}

// Caller holds the lock. Any language chosen earlier is replaced by the new table's default.
void Install(State& state, Table table) {
    // Copied before the move below, which would leave `table.defaultLanguage` unspecified.
    state.currentLanguage = table.defaultLanguage;
    state.table = std::move(table);
    // Terms missing from the new table should be reported again.
    state.warnedTerms.clear();
}

// Caller holds the lock.
void LoadFromResourcesOnce(State& state) {
    if (state.table || state.triedResources) return;
    // Set before the attempt, so an absent or broken resource is tried once and not on each
    // lookup.
    state.triedResources = true;
    auto text = Engine::Resources::LoadText(LocalizationManager::DefaultTablePath);
    if (!text) {
        Engine::Log::Warning("[Localization] No localisation table at resource \"" +
                             std::string(LocalizationManager::DefaultTablePath) + "\"");
        return;
    }
    try {
        Install(state, ParseTableText(*text));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[Localization] Localisation table not loaded: ") + error.what());
    }
}

}  // namespace

void LocalizationManager::LoadTableFromText(std::string_view jsonText) {
    Table parsed = ParseTableText(jsonText);
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    Install(state, std::move(parsed));
}

// Takes an already built document, so the nesting check of ParseTableText does not apply here.
void LocalizationManager::LoadTable(const nlohmann::json& table) {
    Table parsed = ParseTable(table);
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    Install(state, std::move(parsed));
}

// False means only that the resource is absent; one that is present but invalid throws
// LocalizationTableError.
bool LocalizationManager::LoadTableFromResources(std::string_view resourcePath) {
    auto text = Engine::Resources::LoadText(resourcePath);
    if (!text) return false;
    LoadTableFromText(*text);
    return true;
}

bool LocalizationManager::HasTable() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.table.has_value();
}

std::vector<std::string> LocalizationManager::Languages() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.table ? state.table->languages : std::vector<std::string>{};
}

std::string LocalizationManager::CurrentLanguage() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.currentLanguage;
}

void LocalizationManager::SetCurrentLanguage(std::string_view language) {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    // Without a table each language is refused, and this call does not load the resource itself,
    // so a load or a lookup has to come first.
    if (!state.table || !Lists(state.table->languages, language))
        throw std::invalid_argument("language not in the localisation table: " + std::string(language));
    state.currentLanguage = std::string(language);
}

bool LocalizationManager::HasTerm(std::string_view term) {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    LoadFromResourcesOnce(state);
    // True means the key exists, even if it has no text in the current or default language.
    return state.table && state.table->terms.find(term) != state.table->terms.end();
}

std::string LocalizationManager::GetTranslation(std::string_view term) {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    LoadFromResourcesOnce(state);
    if (state.table) {
        auto found = state.table->terms.find(term);
        if (found != state.table->terms.end()) {
            const Texts& texts = found->second;
            // With current "zh" and default "en", a term holding only { "en": "Download {0}?" }
            // misses here and is answered by the next line, its {0} left as it is.
            if (auto text = texts.find(state.currentLanguage); text != texts.end()) return text->second;
            if (auto text = texts.find(state.table->defaultLanguage); text != texts.end()) return text->second;
        }
    }
    // Also reached when the term exists but lacks both texts. emplace reports true only on the
    // first insertion, so a term is logged once until Install or Reset clears the set; changing
    // the language does not log it again.
    if (state.warnedTerms.emplace(term).second)
        Engine::Log::Warning("[Localization] Missing term \"" + std::string(term) + "\" for language \"" +
                             state.currentLanguage + "\"");
    return std::string(term);
}

void LocalizationManager::Reset() {
    auto& state = TheState();
    std::lock_guard lock(state.mutex);
    state.table.reset();
    state.currentLanguage.clear();
    // Lets the next HasTerm or GetTranslation try the default resource again.
    state.triedResources = false;
    state.warnedTerms.clear();
}

}  // namespace Platform::Localization
