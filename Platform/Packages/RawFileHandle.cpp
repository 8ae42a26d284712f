/*
 * Carries the result of a raw-file load and keeps a shared count of handles that hold bytes.
 * Loaded raises the count, and Release, called directly, by the destructor or by move assignment,
 * lowers it once. The loaded_ and released_ flags together decide whether there is still anything
 * to give back.
 */
#include "Platform/Packages/RawFileHandle.h"

#include "Platform/Packages/PackageError.h"

namespace Platform::Packages {

RawFileHandle::~RawFileHandle() { Release(); }

RawFileHandle::RawFileHandle(RawFileHandle&& other) noexcept
    : location_(std::move(other.location_)),
      status_(other.status_),
      error_(std::move(other.error_)),
      bytes_(std::move(other.bytes_)),
      loaded_(other.loaded_),
      released_(other.released_),
      counter_(std::move(other.counter_)) {
    // The source no longer counts as loaded, so its destructor releases nothing.
    other.loaded_ = false;
    other.released_ = false;
}

RawFileHandle& RawFileHandle::operator=(RawFileHandle&& other) noexcept {
    if (this != &other) {
        // Gives up this handle's own bytes and count before taking over the other's. The self-move
        // test above keeps it from freeing the bytes it is about to keep.
        Release();
        location_ = std::move(other.location_);
        status_ = other.status_;
        error_ = std::move(other.error_);
        bytes_ = std::move(other.bytes_);
        loaded_ = other.loaded_;
        released_ = other.released_;
        counter_ = std::move(other.counter_);
        other.loaded_ = false;
        other.released_ = false;
    }
    return *this;
}

const std::vector<std::uint8_t>& RawFileHandle::GetRawFileData() const {
    // Tested first because loaded_ stays true after Release.
    if (released_) throw PackageError("the raw file handle of \"" + location_ + "\" was released");
    if (!loaded_) {
        throw PackageError("no data for \"" + location_ + "\"" + (error_.empty() ? std::string() : ": " + error_));
    }
    return bytes_;
}

std::string RawFileHandle::GetRawFileText() const {
    const auto& bytes = GetRawFileData();
    // Copies the bytes as they are, zero bytes included.
    return std::string(bytes.begin(), bytes.end());
}

void RawFileHandle::Release() {
    if (!loaded_ || released_) return;
    released_ = true;
    bytes_.clear();
    // clear alone keeps the capacity; this asks for the memory back.
    bytes_.shrink_to_fit();
    if (counter_) --*counter_;
    counter_.reset();
}

RawFileHandle RawFileHandle::Loaded(std::string location, std::vector<std::uint8_t> bytes,
                                    std::shared_ptr<int> openHandleCounter) {
    RawFileHandle handle;
    handle.location_ = std::move(location);
    handle.status_ = Engine::OperationStatus::Succeeded;
    handle.bytes_ = std::move(bytes);
    handle.loaded_ = true;
    handle.counter_ = std::move(openHandleCounter);
    if (handle.counter_) ++*handle.counter_;
    return handle;
}

// loaded_ stays false and no counter is attached, so Release does nothing and GetRawFileData
// throws with this error text.
RawFileHandle RawFileHandle::Failed(std::string location, std::string error, bool damaged) {
    RawFileHandle handle;
    handle.location_ = std::move(location);
    handle.status_ = Engine::OperationStatus::Failed;
    handle.error_ = std::move(error);
    handle.damaged_ = damaged;
    return handle;
}

}  // namespace Platform::Packages
