/*
 * Gives a test its own directory for the lifetime of one object, plus a helper that reads a file
 * back as raw bytes.
 */
#pragma once
// A fresh folder per test, removed afterwards, so tests can run in parallel.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

class BridgesTempFolder {
public:
    BridgesTempFolder() {
        // mkdtemp overwrites the six X characters in this buffer, so path_ takes the name after
        // the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "bridges-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BridgesTempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    BridgesTempFolder(const BridgesTempFolder&) = delete;
    BridgesTempFolder& operator=(const BridgesTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
