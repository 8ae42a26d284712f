#pragma once
// LuaTxt: the configuration text store. Ten tables keyed by text, one per value
// type, filled from a configuration text of "key = value" lines (ReadText) and
// read through typed lookups. BaseTxtTools owns the one store of the app.
//
// Line format (ReadText):
//   - the text is split at every CR and every LF (a UTF-8 byte-order mark at its
//     head is dropped first); lines without "=" and lines whose first two
//     characters are "--" are skipped; every blank (U+0020) is removed from the
//     others, inside quotes too
//   - key = text before the first "=", value = everything after it
// Values (ExplainToValue), first match wins:
//   {a, b, ...}       an array, its kind decided by the first element
//   0x...             a hexadecimal 32-bit integer (bit pattern kept: 0xFFFFFFFF is -1)
//   "..."             a text (first and last character dropped; no escapes)
//   true / false      a flag (the word alone, then white space only)
//   no "."            an integer: fewer than 10 characters a 32-bit one, else a 64-bit one
//   otherwise         a float in the device's number format (exponent allowed)
// "{}" and "{null}" log "有空数组! <key> = <value>" and store nothing.
//
// Errors (FoundationErrors.h) reach the caller, each naming the text, the line
// (a CR LF counts as one break) and the key; lines before the bad one stay in
// the tables, later ones are not read: FormatError / OverflowError / OutOfRangeError
// for a value that does not read as its kind, DuplicateKeyError for a key already in
// the table its value goes to, FormatError for an empty or "null" text.
//
// Lookups: GetBool false and GetInt -1 for a missing key, GetStr absent; the other
// getters throw KeyNotFoundError. Array getters hand out the stored array itself.
// Not thread-safe: filled and read on the main thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LuaTxt {
public:
    template <class Value>
    using Table = std::map<std::string, Value, std::less<>>;

    // Builds the empty tables for the text at resource path `path`.
    explicit LuaTxt(std::string path);

    // Empties all ten tables; the path stays.
    void Init();

    const std::string& Path() const { return mPath; }

    // Adds every entry of a configuration text (see the line format above). An
    // error's message begins with where it stands: "<sourceName> line <n>, key "<key>": "
    // (sourceName: the file read; the resource path when empty).
    void ReadText(std::string_view text, std::string_view sourceName = {});
    // Classifies one value text and adds it under `key` to one table.
    void ExplainToValue(const std::string& key, std::string_view source);

    bool GetBool(std::string_view name) const;
    std::int32_t GetInt(std::string_view name) const;
    std::optional<std::string> GetStr(std::string_view name) const;
    std::int64_t GetLong(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    std::vector<bool>& GetBoolArray(std::string_view name);
    std::vector<std::int32_t>& GetIntArray(std::string_view name);
    std::vector<std::int64_t>& GetLongArray(std::string_view name);
    std::vector<float>& GetFloatArray(std::string_view name);
    std::vector<std::string>& GetStrArray(std::string_view name);

    // In memory only; an existing entry is replaced.
    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, std::int32_t value);

    bool HaveBool(std::string_view name) const;
    bool HaveInt(std::string_view name) const;
    bool HaveLong(std::string_view name) const;
    bool HaveFloat(std::string_view name) const;
    bool HaveStr(std::string_view name) const;

    // Read-only views of the tables, for inspection.
    const Table<bool>& BoolTable() const { return mBoolDic; }
    const Table<std::int32_t>& IntTable() const { return mIntDic; }
    const Table<float>& FloatTable() const { return mFloatDic; }
    const Table<std::int64_t>& LongTable() const { return mLongDic; }
    const Table<std::string>& StrTable() const { return mStrDic; }
    const Table<std::vector<bool>>& BoolArrayTable() const { return mBoolArrayDic; }
    const Table<std::vector<std::int32_t>>& IntArrayTable() const { return mIntArrayDic; }
    const Table<std::vector<float>>& FloatArrayTable() const { return mFloatArrayDic; }
    const Table<std::vector<std::int64_t>>& LongArrayTable() const { return mLongArrayDic; }
    const Table<std::vector<std::string>>& StrArrayTable() const { return mStrArrayDic; }

private:
    void ExplainArray(const std::string& key, std::string_view source);

    Table<bool> mBoolDic;
    Table<std::int32_t> mIntDic;
    Table<float> mFloatDic;
    Table<std::int64_t> mLongDic;
    Table<std::string> mStrDic;
    Table<std::vector<bool>> mBoolArrayDic;
    Table<std::vector<std::int32_t>> mIntArrayDic;
    Table<std::vector<float>> mFloatArrayDic;
    Table<std::vector<std::int64_t>> mLongArrayDic;
    Table<std::vector<std::string>> mStrArrayDic;
    const std::string mPath;
};
