/*
 * Reads one field of a JSON object as a C++ value, giving the caller's fallback when it is absent
 * and throwing JsonFieldError when its kind is wrong. The readers begin with Present, which folds
 * a non-object, a missing key and a null into one null pointer, so kind checks run only on a real
 * value. Refusals end in Fail, which does not return; that is why Float needs no return after it.
 */
#include "Platform/Json/JsonFields.h"

#include <cmath>

namespace Platform::Json {

// The pointer aims into `object`, so use it only while that document lives and is not changed.
const nlohmann::json* JsonFields::Present(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string JsonFields::Quoted(const char* key) { return std::string("\"") + key + "\""; }

void JsonFields::Fail(const char* key, const std::string& expected) {
    throw JsonFieldError(Quoted(key) + " must be " + expected);
}

float JsonFields::Float(const nlohmann::json& object, const char* key, float fallback) {
    const nlohmann::json* value = Present(object, key);
    if (!value) return fallback;
    if (const auto number = JsonNumber::ToFiniteFloat(*value)) return *number;
    Fail(key, "a number within the range of a 32-bit float");
}

double JsonFields::Number(const nlohmann::json& object, const char* key, double fallback) {
    const nlohmann::json* value = Present(object, key);
    if (!value) return fallback;
    // The kind test comes first because get<double>() on a text would throw the JSON library's own
    // exception.
    if (!value->is_number() || !std::isfinite(value->get<double>())) Fail(key, "a finite number");
    return value->get<double>();
}

bool JsonFields::Flag(const nlohmann::json& object, const char* key, bool fallback) {
    const nlohmann::json* value = Present(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(key, "true or false");
    return value->get<bool>();
}

std::string JsonFields::Text(const nlohmann::json& object, const char* key, std::string fallback) {
    const nlohmann::json* value = Present(object, key);
    if (!value) return fallback;
    if (!value->is_string()) Fail(key, "a text");
    return value->get<std::string>();
}

std::optional<std::string> JsonFields::OptionalText(const nlohmann::json& object, const char* key) {
    // A field of another kind still throws in Text; only absence or null gives nullopt.
    if (!Present(object, key)) return std::nullopt;
    return Text(object, key);
}

namespace {

// An object or a list under `key`, or `empty` (of that kind) when there is none.
const nlohmann::json& Nested(const nlohmann::json& object, const char* key, const nlohmann::json& empty,
                             const char* expected) {
    const nlohmann::json* value = JsonFields::Present(object, key);
    if (!value) return empty;
    // `empty` serves twice: as the fallback and as the kind to demand.
    if (value->type() != empty.type()) JsonFields::Fail(key, expected);
    return *value;
}

}  // namespace

const nlohmann::json& JsonFields::Object(const nlohmann::json& object, const char* key) {
    // Static, because a reference to it is returned.
    static const nlohmann::json empty = nlohmann::json::object();
    return Nested(object, key, empty, "an object");
}

const nlohmann::json& JsonFields::Array(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    return Nested(object, key, empty, "a list");
}

}  // namespace Platform::Json
