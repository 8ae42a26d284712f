#pragma once
// A file of the base package that the game start found damaged. The package
// has dropped it from its cache, so the retry dialog's Retry downloads it again.

#include <stdexcept>
#include <string>

class PackageFileDamagedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
