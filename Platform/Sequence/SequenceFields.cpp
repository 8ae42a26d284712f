/*
 * Reads typed fields out of a JSON object. Each reader goes through Present, for which a missing
 * key, a null value and a container that is not an object all count as absent, and then returns
 * the fallback or an empty result. A value of the wrong kind goes to Fail, which throws a
 * SequenceFormatError naming the key.
 */
#include "Platform/Sequence/SequenceFields.h"

#include <cmath>

namespace Platform::Sequence {

const nlohmann::json* SequenceFields::Present(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    // The pointer leads into `object` and is good only while that lives unchanged.
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string SequenceFields::Quoted(const char* key) { return std::string("\"") + key + "\""; }

// Always throws, so the readers can go on to use the value after their check without a return of
// their own.
void SequenceFields::Fail(const char* key, const std::string& expected) {
    throw SequenceFormatError(Quoted(key) + " must be " + expected);
}

float SequenceFields::Float(const nlohmann::json& object, const char* key, float fallback) {
    const nlohmann::json* value = Present(object, key);
    if (!value) return fallback;
    if (const auto number = Json::JsonNumber::ToFiniteFloat(*value)) return *number;
    Fail(key, "a number within the range of a 32-bit float");
}

double SequenceFields::Number(const nlohmann::json& object, const char* key, double fallback) {
    const nlohmann::json* value = Present(object, key);
    if (!value) return fallback;
    // The kind is tested first, since get<double>() on a text would throw the JSON library's own
    // error, without the key. Whole numbers pass too: 3 is read as 3.0.
    if (!value->is_number() || !std::isfinite(value->get<double>())) Fail(key, "a finite number");
    return value->get<double>();
}

bool SequenceFields::Flag(const nlohmann::json& object, const char* key, bool fallback) {
    const nlohmann::json* value = Present(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(key, "true or false");
    return value->get<bool>();
}

std::string SequenceFields::Text(const nlohmann::json& object, const char* key, std::string fallback) {
    const nlohmann::json* value = Present(object, key);
    if (!value) return fallback;
    if (!value->is_string()) Fail(key, "a text");
    return value->get<std::string>();
}

std::optional<std::string> SequenceFields::OptionalText(const nlohmann::json& object, const char* key) {
    if (!Present(object, key)) return std::nullopt;
    return Text(object, key);
}

namespace {

// An object or a list under `key`, or `empty` (of that kind) when there is none.
const nlohmann::json& Nested(const nlohmann::json& object, const char* key, const nlohmann::json& empty,
                             const char* expected) {
    const nlohmann::json* value = SequenceFields::Present(object, key);
    if (!value) return empty;
    // `empty` serves both as the default and as the sample of the wanted type.
    if (value->type() != empty.type()) SequenceFields::Fail(key, expected);
    return *value;
}

}  // namespace

const nlohmann::json& SequenceFields::Object(const nlohmann::json& object, const char* key) {
    // Static because a reference to it is returned and must outlive the call. When the key is
    // present the result refers into `object` instead, so callers must keep that alive.
    static const nlohmann::json empty = nlohmann::json::object();
    return Nested(object, key, empty, "an object");
}

const nlohmann::json& SequenceFields::Array(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    return Nested(object, key, empty, "a list");
}

}  // namespace Platform::Sequence
