#include "Scripts/Base/Tool/LuaTxt.h"

#include <utility>

#include "Platform/Engine/Log.h"
#include "Scripts/Base/Tool/ConstStr.h"
#include "Scripts/Base/Tool/FoundationErrors.h"
#include "Scripts/Base/Tool/NumberText.h"
#include "Scripts/Base/Tool/StringExtension.h"
#include "Scripts/Base/Tool/Utf8Characters.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kLongIntegerLength = 10;  // integers written this long or longer are 64-bit

// A text as a message shows it: quoted, with control characters (a NUL too,
// which would end the message) written as \xNN.
std::string Shown(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

// What a value must look like, for the messages.
struct ValueKind {
    const char* what;  // "an integer"
    const char* fits;  // "a 32-bit integer"
};
constexpr ValueKind kHexKind{"a hexadecimal integer (0x and 1 to 8 hexadecimal digits)", "a 32-bit integer"};
constexpr ValueKind kFlagKind{"a flag (true or false alone)", "a flag"};
constexpr ValueKind kIntKind{"an integer", "a 32-bit integer"};
constexpr ValueKind kLongKind{"an integer", "a 64-bit integer"};
constexpr ValueKind kFloatKind{"a number", "a 32-bit float"};
constexpr ValueKind kTextKind{"a text \"...\"", "a text"};

std::int32_t ReadHex(std::string_view text) { return StringExtension::GetIntByHexStr(text); }
float ReadFloat(std::string_view text) { return StringExtension::ToFloatWithLanguage(text); }

// Reads one value text; a failure keeps its kind of error and says what the text should have been.
template <class Read>
auto ReadValue(std::string_view source, const ValueKind& kind, Read read, const std::string& prefix = {}) {
    try {
        return read(source);
    } catch (const OverflowError&) {
        throw OverflowError(prefix + Shown(source) + " does not fit " + kind.fits);
    } catch (const FormatError&) {
        throw FormatError(prefix + Shown(source) + " is not " + kind.what);
    } catch (const OutOfRangeError&) {
        throw OutOfRangeError(prefix + Shown(source) + " is not " + kind.what);
    }
}

template <class Value>
void AddUnique(LuaTxt::Table<Value>& table, const std::string& key, Value value, const char* tableName) {
    if (!table.emplace(key, std::move(value)).second) {
        throw DuplicateKeyError("the key " + Shown(key) + " stands twice in " + tableName);
    }
}

// The entry's value (const for a const table); KeyNotFoundError when missing.
template <class TableType>
auto& Lookup(TableType& table, std::string_view name, const char* tableName) {
    auto it = table.find(name);
    if (it == table.end())
        throw KeyNotFoundError("configuration key \"" + std::string(name) + "\" is not in " + tableName);
    return it->second;
}

template <class Value>
void Assign(LuaTxt::Table<Value>& table, std::string_view name, Value value) {
    auto it = table.find(name);
    if (it == table.end()) {
        table.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

// A quoted text without its first and last character, whatever they are; whole
// characters, so a text that lacks its closing quote loses its last character, not a byte of it.
std::string Unquote(std::string_view source) {
    const std::vector<std::string_view> characters = Utf8Characters::Split(source);
    if (characters.size() < 2)
        throw FormatError(Shown(source) + " is a lone double quote, not a text \"...\"");
    const std::size_t first = characters.front().size();
    return std::string(source.substr(first, source.size() - first - characters.back().size()));
}

bool StartsWithFlagWord(std::string_view source) {
    return source.starts_with(ConstStr::True) || source.starts_with(ConstStr::False);
}

// Every element as the first one's kind; a failure names the element by its place.
template <class Value, class Read>
std::vector<Value> ReadElements(const std::vector<std::string>& elements, const ValueKind& kind, Read read) {
    std::vector<Value> values;
    values.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::string prefix = "element " + std::to_string(i + 1) + " of the array, ";
        values.push_back(ReadValue(elements[i], kind, read, prefix));
    }
    return values;
}

// Where a line stands, for the messages: "<file> line <n>, key "<key>": ".
std::string Location(std::string_view sourceName, std::size_t line, std::string_view key) {
    return std::string(sourceName) + " line " + std::to_string(line) + ", key " + Shown(key) + ": ";
}

// The same kind of error, its message led by where it stands.
[[noreturn]] void RethrowAt(const std::string& where) {
    try {
        throw;
    } catch (const FormatError& error) {
        throw FormatError(where + error.what());
    } catch (const OverflowError& error) {
        throw OverflowError(where + error.what());
    } catch (const OutOfRangeError& error) {
        throw OutOfRangeError(where + error.what());
    } catch (const DuplicateKeyError& error) {
        throw DuplicateKeyError(where + error.what());
    } catch (const ArgumentError& error) {
        throw ArgumentError(where + error.what());
    }
}

// Line breaks before `end`: a CR, an LF, or a CR LF together count as one.
std::size_t LineBreaks(std::string_view text, std::size_t begin, std::size_t end) {
    std::size_t breaks = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') continue;
        if (text[i] == '\n' || text[i] == '\r') ++breaks;
    }
    return breaks;
}

}  // namespace

LuaTxt::LuaTxt(std::string path) : mPath(std::move(path)) { Init(); }

void LuaTxt::Init() {
    mBoolDic.clear();
    mIntDic.clear();
    mFloatDic.clear();
    mLongDic.clear();
    mStrDic.clear();
    mBoolArrayDic.clear();
    mIntArrayDic.clear();
    mFloatArrayDic.clear();
    mLongArrayDic.clear();
    mStrArrayDic.clear();
}

void LuaTxt::ReadText(std::string_view text, std::string_view sourceName) {
    if (sourceName.empty()) sourceName = mPath;
    // A byte-order mark would otherwise become part of the first key and hide it.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    const auto lines = StringExtension::SplitToArray(text, ConstStr::Enter);
    if (!lines) throw FormatError("the configuration text " + std::string(sourceName) + " is empty");

    // Each piece of the split starts one separator after the previous one ends.
    std::size_t offset = 0;
    std::size_t lineNumber = 1;
    for (const std::string& line : *lines) {
        const std::size_t start = offset;
        offset += line.size() + 1;
        if (start > 0) lineNumber += LineBreaks(text, start - 1, start);
        if (line.find(ConstStr::JudgeEquals) == std::string::npos) continue;
        if (line.starts_with(ConstStr::LuaNotes)) continue;
        const std::string entry = StringExtension::RemoveStr(line, ConstStr::Space, true);
        const std::size_t equals = entry.find(ConstStr::JudgeEquals);
        const std::string key = entry.substr(0, equals);
        try {
            ExplainToValue(key, std::string_view(entry).substr(equals + 1));
        } catch (const FoundationError&) {
            RethrowAt(Location(sourceName, lineNumber, key));
        }
    }
}

void LuaTxt::ExplainToValue(const std::string& key, std::string_view source) {
    if (source.starts_with(ConstStr::BracketsL)) {
        ExplainArray(key, source);
    } else if (source.starts_with(ConstStr::Hexadecimal)) {
        AddUnique(mIntDic, key, ReadValue(source, kHexKind, ReadHex), "the integer table");
    } else if (source.starts_with(ConstStr::StrProcessingFlag)) {
        AddUnique(mStrDic, key, Unquote(source), "the text table");
    } else if (StartsWithFlagWord(source)) {
        // The word alone (white space may follow): "trueX" and "true1" are not flags.
        AddUnique(mBoolDic, key, ReadValue(source, kFlagKind, NumberText::ParseFlag), "the flag table");
    } else if (source.find(ConstStr::Point) == std::string_view::npos) {
        if (Utf8Characters::Count(source) < kLongIntegerLength) {
            AddUnique(mIntDic, key, ReadValue(source, kIntKind, NumberText::ParseInt32), "the integer table");
        } else {
            AddUnique(mLongDic, key, ReadValue(source, kLongKind, NumberText::ParseInt64), "the long integer table");
        }
    } else {
        AddUnique(mFloatDic, key, ReadValue(source, kFloatKind, ReadFloat), "the float table");
    }
}

void LuaTxt::ExplainArray(const std::string& key, std::string_view source) {
    const std::size_t close = source.find(ConstStr::BracketsR);
    if (close == std::string_view::npos) {
        throw FormatError("the array " + Shown(source) + " has no closing " + std::string(ConstStr::BracketsR));
    }
    const std::string_view inner = source.substr(ConstStr::BracketsL.size(), close - ConstStr::BracketsL.size());
    const auto elements = StringExtension::SplitToArray(inner, ConstStr::Comma);
    if (!elements) {
        Platform::Engine::Log::Info("有空数组! " + key + " = " + std::string(source));
        return;
    }
    for (const std::string& element : *elements) {
        if (element.find(ConstStr::BracketsL) != std::string::npos) {
            throw FormatError("the array " + Shown(source) + " holds a nested array");
        }
    }

    const std::string& first = elements->front();
    if (first.starts_with(ConstStr::Hexadecimal)) {
        AddUnique(mIntArrayDic, key, ReadElements<std::int32_t>(*elements, kHexKind, ReadHex), "the integer array table");
    } else if (first.starts_with(ConstStr::StrProcessingFlag)) {
        AddUnique(mStrArrayDic, key, ReadElements<std::string>(*elements, kTextKind, Unquote), "the text array table");
    } else if (StartsWithFlagWord(first)) {
        AddUnique(mBoolArrayDic, key, ReadElements<bool>(*elements, kFlagKind, NumberText::ParseFlag),
                  "the flag array table");
    } else if (first.find(ConstStr::Point) != std::string::npos) {
        AddUnique(mFloatArrayDic, key, ReadElements<float>(*elements, kFloatKind, ReadFloat), "the float array table");
    } else if (Utf8Characters::Count(first) >= kLongIntegerLength) {
        AddUnique(mLongArrayDic, key, ReadElements<std::int64_t>(*elements, kLongKind, NumberText::ParseInt64),
                  "the long integer array table");
    } else {
        AddUnique(mIntArrayDic, key, ReadElements<std::int32_t>(*elements, kIntKind, NumberText::ParseInt32),
                  "the integer array table");
    }
}

bool LuaTxt::GetBool(std::string_view name) const {
    auto it = mBoolDic.find(name);
    return it != mBoolDic.end() && it->second;
}

std::int32_t LuaTxt::GetInt(std::string_view name) const {
    auto it = mIntDic.find(name);
    return it == mIntDic.end() ? -1 : it->second;
}

std::optional<std::string> LuaTxt::GetStr(std::string_view name) const {
    auto it = mStrDic.find(name);
    if (it == mStrDic.end()) return std::nullopt;
    return it->second;
}

std::int64_t LuaTxt::GetLong(std::string_view name) const { return Lookup(mLongDic, name, "the long integer table"); }

float LuaTxt::GetFloat(std::string_view name) const { return Lookup(mFloatDic, name, "the float table"); }

std::vector<bool>& LuaTxt::GetBoolArray(std::string_view name) {
    return Lookup(mBoolArrayDic, name, "the flag array table");
}

std::vector<std::int32_t>& LuaTxt::GetIntArray(std::string_view name) {
    return Lookup(mIntArrayDic, name, "the integer array table");
}

std::vector<std::int64_t>& LuaTxt::GetLongArray(std::string_view name) {
    return Lookup(mLongArrayDic, name, "the long integer array table");
}

std::vector<float>& LuaTxt::GetFloatArray(std::string_view name) {
    return Lookup(mFloatArrayDic, name, "the float array table");
}

std::vector<std::string>& LuaTxt::GetStrArray(std::string_view name) {
    return Lookup(mStrArrayDic, name, "the text array table");
}

void LuaTxt::SetBool(std::string_view name, bool value) { Assign(mBoolDic, name, value); }

void LuaTxt::SetInt(std::string_view name, std::int32_t value) { Assign(mIntDic, name, value); }

bool LuaTxt::HaveBool(std::string_view name) const { return mBoolDic.contains(name); }
bool LuaTxt::HaveInt(std::string_view name) const { return mIntDic.contains(name); }
bool LuaTxt::HaveLong(std::string_view name) const { return mLongDic.contains(name); }
bool LuaTxt::HaveFloat(std::string_view name) const { return mFloatDic.contains(name); }
bool LuaTxt::HaveStr(std::string_view name) const { return mStrDic.contains(name); }
