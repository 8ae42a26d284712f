#include "Platform/CodeLoad/CodeLoader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "Platform/CodeLoad/CodeLoadError.h"
#include "Platform/CodeLoad/MetadataImage.h"
#include "Platform/Packages/Sha256.h"

namespace Platform::CodeLoad {
namespace {

std::string PayloadHash(std::span<const std::uint8_t> bytes) {
    return Packages::Sha256::Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

#if defined(__x86_64__)
constexpr std::uint16_t kThisMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t kThisMachine = EM_AARCH64;
#else
#error "CodeLoader: unsupported machine"
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kThisByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kThisByteOrder = ELFDATA2MSB;
#endif

// An open file descriptor, closed with its owner.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

struct ModuleRecord {
    LoadedModule module;
    // The memory file stays open while the module is loaded (for the process):
    // its /proc/self/fd path is the module's name in the dynamic loader, and a
    // reused descriptor number would make dlopen hand back the older module.
    FileDescriptor memoryFile;
};

struct LoaderState {
    std::mutex mutex;
    std::vector<RegisteredMetadata> metadata;
    std::vector<ModuleRecord> modules;
};

LoaderState& State() {
    static LoaderState state;
    return state;
}

std::string SystemError(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw CodeLoadError(SystemError("cannot write the module to memory"));
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

void CodeLoader::CheckSharedObject(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) {
        throw CodeLoadError("not an ELF file (" + std::to_string(bytes.size()) + " bytes)");
    }
    if (bytes[EI_CLASS] != ELFCLASS64) throw CodeLoadError("not a 64-bit ELF file");
    if (bytes[EI_DATA] != kThisByteOrder) throw CodeLoadError("ELF file of another byte order");
    if (bytes[EI_VERSION] != EV_CURRENT) throw CodeLoadError("ELF file of an unknown version");
    if (bytes.size() < sizeof(Elf64_Ehdr)) throw CodeLoadError("truncated ELF header");

    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.e_type != ET_DYN) {
        throw CodeLoadError("ELF file is not a shared object (type " + std::to_string(header.e_type) + ")");
    }
    if (header.e_machine != kThisMachine) {
        throw CodeLoadError("ELF file for another machine (" + std::to_string(header.e_machine) + ")");
    }
    const std::uint64_t tableBytes = std::uint64_t{header.e_phnum} * header.e_phentsize;
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phoff > bytes.size() ||
        tableBytes > bytes.size() - header.e_phoff) {
        throw CodeLoadError("ELF program headers missing or out of bounds");
    }
}

LoadImageErrorCode CodeLoader::LoadMetadataForAOTAssembly(std::span<const std::uint8_t> bytes,
                                                          HomologousImageMode mode) {
    if (mode != HomologousImageMode::Consistent && mode != HomologousImageMode::SuperSet) {
        return LoadImageErrorCode::INVALID_HOMOLOGOUS_MODE;
    }
    MetadataImage image;
    if (const auto code = MetadataImage::Decode(bytes, image); code != LoadImageErrorCode::OK) return code;
    const std::string digest = PayloadHash(image.payload);

    LoaderState& state = State();
    std::lock_guard lock(state.mutex);
    const auto existing = std::find_if(state.metadata.begin(), state.metadata.end(),
                                       [&](const RegisteredMetadata& m) { return m.moduleName == image.moduleName; });
    if (existing != state.metadata.end()) {
        return existing->sha256 == digest ? LoadImageErrorCode::OK : LoadImageErrorCode::CONFLICTING_IMAGE;
    }
    state.metadata.push_back({image.moduleName, image.moduleVersion, mode, digest});
    return LoadImageErrorCode::OK;
}

LoadedModule CodeLoader::LoadModule(std::span<const std::uint8_t> bytes, std::string_view name) {
    CheckSharedObject(bytes);
    const std::string digest = PayloadHash(bytes);

    LoaderState& state = State();
    // Held across dlopen: the module's static registrations run inside it, and a
    // second load of the same bytes must wait for the first to finish.
    std::lock_guard lock(state.mutex);
    for (const ModuleRecord& record : state.modules) {
        if (record.module.sha256 == digest) return record.module;
    }

    const std::string memoryName(name.empty() ? std::string_view("GameModule") : name);
    FileDescriptor memoryFile(::memfd_create(memoryName.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (memoryFile.Get() < 0) throw CodeLoadError(SystemError("cannot create a memory file for the module"));
    WriteAll(memoryFile.Get(), bytes);
    // Sealed before it is mapped: the verified bytes are the bytes that run,
    // and nothing holding the descriptor can change them afterwards.
    if (::fcntl(memoryFile.Get(), F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        throw CodeLoadError(SystemError("cannot seal the module's memory file"));
    }

    const std::string path = "/proc/self/fd/" + std::to_string(memoryFile.Get());
    ::dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        throw CodeLoadError("cannot load module '" + memoryName + "': " + (reason ? reason : "unknown error"));
    }
    LoadedModule module{memoryName, handle, digest};
    state.modules.push_back({module, std::move(memoryFile)});
    return module;
}

std::vector<RegisteredMetadata> CodeLoader::Metadata() {
    LoaderState& state = State();
    std::lock_guard lock(state.mutex);
    return state.metadata;
}

bool CodeLoader::IsMetadataRegistered(std::string_view moduleName) {
    LoaderState& state = State();
    std::lock_guard lock(state.mutex);
    return std::any_of(state.metadata.begin(), state.metadata.end(),
                       [&](const RegisteredMetadata& m) { return m.moduleName == moduleName; });
}

std::vector<LoadedModule> CodeLoader::Modules() {
    LoaderState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<LoadedModule> modules;
    for (const ModuleRecord& record : state.modules) modules.push_back(record.module);
    return modules;
}

void CodeLoader::ResetMetadataForTests() {
    LoaderState& state = State();
    std::lock_guard lock(state.mutex);
    state.metadata.clear();
}

}  // namespace Platform::CodeLoad
