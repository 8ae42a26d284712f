#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. mkdtemp makes the name unique per process and
// test, so tests run in parallel; the prefix says which tests left a folder.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace TestSupport {

class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix = "runtime-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        if (keep_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Leaves the folder on disk, for a failed test's files to be looked at.
    void Keep() { keep_ = true; }

    // Writes the file whole, making the folders above it.
    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // The file's bytes; empty when it cannot be read.
    static std::string ReadText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

}  // namespace TestSupport
