#pragma once
// One line per executed command, in execution order, for tests and tools.

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Render {

class RenderTrace {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines that start with `prefix` ("Blit", "SetGlobalTexture").
    std::vector<std::string> LinesStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const auto& line : lines_) {
            if (line.starts_with(prefix)) found.push_back(line);
        }
        return found;
    }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace Platform::Render
