#pragma once
// Process-wide numeric ids of shader-property names. The first request for a
// name gives it the next id; later requests, from any thread, give the same.
// Any name has an id.

#include <string>
#include <string_view>

namespace Platform::Render {

int PropertyId(std::string_view name);
// The name behind an id, or "" for an id never given (trace lines).
std::string PropertyName(int id);

}  // namespace Platform::Render
