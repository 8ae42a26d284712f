#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ZentFrame::Common {

// A key and a value, both texts, as authored data stores them.
struct SimpleKeyValue {
    std::string key;
    std::string value;

    bool operator==(const SimpleKeyValue&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SimpleKeyValue, key, value)

}  // namespace ZentFrame::Common
