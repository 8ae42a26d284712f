#pragma once
// Why a downloader failed: the network (no answer, a bad status, damaged or
// short bytes) or the device's storage (the cache could not be written, e.g. a
// full disk). The two call for different advice to the user.

namespace Platform::Packages {

enum class DownloadErrorKind { None, Network, Storage };

}  // namespace Platform::Packages
