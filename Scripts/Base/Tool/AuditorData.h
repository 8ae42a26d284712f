#pragma once
// AuditorData: the persisted reviewer mode as BaseTxtTools backs it up and
// restores it: the reviewer flag, the reviewer's API address (absent when none
// is stored) and its environment number (-1 when none is stored).

#include <cstdint>
#include <optional>
#include <string>

struct AuditorData {
    bool isAuditor = false;
    std::optional<std::string> url;
    std::int32_t devType = -1;

    bool operator==(const AuditorData&) const = default;
};
