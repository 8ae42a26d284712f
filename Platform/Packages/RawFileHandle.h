#pragma once
// The result of a synchronous raw-file load from a package: the asset's bytes,
// verified against the manifest, held until Release (or the handle's end).
// Move-only. An invalid handle (asset missing, not downloaded, or damaged) says
// why in LastError; asking it for data throws PackageError.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Engine/AsyncOperation.h"

namespace Platform::Packages {

class RawFileHandle {
public:
    RawFileHandle() = default;
    ~RawFileHandle();
    RawFileHandle(RawFileHandle&& other) noexcept;
    RawFileHandle& operator=(RawFileHandle&& other) noexcept;
    RawFileHandle(const RawFileHandle&) = delete;
    RawFileHandle& operator=(const RawFileHandle&) = delete;

    // Holds bytes: loaded and not released.
    bool IsValid() const { return loaded_ && !released_; }
    // Succeeded or Failed (None for a default-made handle); Release changes nothing here.
    Engine::OperationStatus Status() const { return status_; }
    const std::string& LastError() const { return error_; }
    const std::string& Location() const { return location_; }
    // The file was there but its bytes did not match the manifest (it has been
    // removed from the cache, so the next downloader fetches it again).
    bool IsDamaged() const { return damaged_; }

    // Throws PackageError unless IsValid().
    const std::vector<std::uint8_t>& GetRawFileData() const;
    std::string GetRawFileText() const;

    // Frees the bytes; safe to call again.
    void Release();

    static RawFileHandle Loaded(std::string location, std::vector<std::uint8_t> bytes,
                                std::shared_ptr<int> openHandleCounter);
    static RawFileHandle Failed(std::string location, std::string error, bool damaged = false);

private:
    std::string location_;
    Engine::OperationStatus status_ = Engine::OperationStatus::None;
    std::string error_;
    std::vector<std::uint8_t> bytes_;
    bool loaded_ = false;
    bool released_ = false;
    bool damaged_ = false;
    std::shared_ptr<int> counter_;  // the package's count of handles holding bytes
};

}  // namespace Platform::Packages
