#pragma once
// ConstSettingKeys: keys of the key-value stored settings that the downloaded
// game code uses (not the save-file store's "playerId").

#include <string_view>

class ConstSettingKeys {
public:
    ConstSettingKeys() = default;

    static constexpr std::string_view PlayerId = "PlayerId";
    static constexpr std::string_view Token = "Token";
    static constexpr std::string_view Version = "Version";
};
