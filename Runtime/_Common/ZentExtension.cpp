/*
 * Copies a path and replaces its backslashes with forward slashes; the caller's text stays
 * unchanged.
 */
#include "Runtime/_Common/ZentExtension.h"

#include <algorithm>

namespace ZentFrame::Common {

std::string ZentExtension::ForPath(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

}  // namespace ZentFrame::Common
