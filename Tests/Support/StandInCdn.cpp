#include "Tests/Support/StandInCdn.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "Tests/Support/LoopbackHttpServer.h"

namespace TestSupport {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t ChunkBytes = 256 * 1024;

struct MountPoint {
    std::string prefix;
    fs::path folder;
};

// A plain file name: the package folders are flat, and nothing may climb out.
bool IsServableName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           !name.starts_with(".");
}

std::string QueryOf(const httplib::Request& request) {
    const auto mark = request.target.find('?');
    return mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
}

bool Matches(const CdnFault& fault, CdnHost host, std::string_view path) {
    if (fault.times == 0) return false;
    if (fault.host && *fault.host != host) return false;
    return fault.pathSuffix.empty() || path.ends_with(fault.pathSuffix);
}

// Streams one file as the answer body, applying a body fault while it goes.
class FileBody {
public:
    FileBody(const fs::path& file, std::int64_t size, std::optional<CdnFault> fault, LoopbackHttpServer* server)
        : in_(file, std::ios::binary), size_(size), fault_(std::move(fault)), server_(server) {}

    bool Provide(std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::size_t chunk = std::min(length, ChunkBytes);
        if (Is(CdnFaultKind::Truncate)) {
            const auto half = static_cast<std::size_t>(size_ / 2);
            if (offset >= half) return false;  // closes the connection mid-body
            chunk = std::min(chunk, half - offset);
        }
        if (Is(CdnFaultKind::Throttle)) {
            const auto perTick = static_cast<std::size_t>(std::max<std::int64_t>(fault_->bytesPerSecond / 20, 1));
            chunk = std::min(chunk, perTick);
            const auto pause = std::chrono::milliseconds(
                std::max<std::int64_t>(1, static_cast<std::int64_t>(chunk) * 1000 / fault_->bytesPerSecond));
            if (!server_->Pause(pause)) return false;
        }
        buffer_.resize(chunk);
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(buffer_.data(), static_cast<std::streamsize>(chunk));
        if (static_cast<std::size_t>(in_.gcount()) != chunk) return false;
        if (Is(CdnFaultKind::Corrupt)) {
            const auto middle = static_cast<std::size_t>(size_ / 2);
            if (middle >= offset && middle < offset + chunk) buffer_[middle - offset] ^= 0x5a;
        }
        return sink.write(buffer_.data(), buffer_.size());
    }

private:
    bool Is(CdnFaultKind kind) const { return fault_ && fault_->kind == kind; }

    std::ifstream in_;
    std::int64_t size_;
    std::optional<CdnFault> fault_;
    LoopbackHttpServer* server_;
    std::vector<char> buffer_;
};

}  // namespace

struct StandInCdn::State {
    mutable std::mutex mutex;
    std::vector<MountPoint> mounts;
    std::vector<CdnFault> faults;
    std::vector<CdnRequestRecord> requests;

    std::optional<fs::path> Resolve(const std::string& path) const {
        std::lock_guard lock(mutex);
        for (const auto& mount : mounts) {
            const std::string start = mount.prefix + "/";
            if (!path.starts_with(start)) continue;
            const std::string name = path.substr(start.size());
            if (!IsServableName(name)) return std::nullopt;
            std::error_code ec;
            const fs::path file = mount.folder / name;
            if (fs::is_regular_file(file, ec)) return file;
        }
        return std::nullopt;
    }

    std::optional<CdnFault> TakeFault(CdnHost host, std::string_view path) {
        std::lock_guard lock(mutex);
        for (auto& fault : faults) {
            if (!Matches(fault, host, path)) continue;
            if (fault.times > 0) --fault.times;
            return fault;
        }
        return std::nullopt;
    }

    void Record(CdnRequestRecord record) {
        std::lock_guard lock(mutex);
        requests.push_back(std::move(record));
    }

    void Serve(CdnHost host, LoopbackHttpServer* server, const httplib::Request& request, httplib::Response& response) {
        CdnRequestRecord record{host, request.path, QueryOf(request), 0, std::nullopt};
        auto fault = TakeFault(host, request.path);
        if (fault) record.fault = fault->kind;
        if (fault && fault->kind == CdnFaultKind::Drop) {
            LoopbackHttpServer::DropConnection(request);
            response.status = 500;
            Record(std::move(record));
            return;
        }
        if (fault && fault->kind == CdnFaultKind::Redirect) {
            response.set_redirect(fault->location + request.path);
        } else if (fault && fault->kind == CdnFaultKind::Status) {
            response.status = fault->status;
            response.set_content("injected status " + std::to_string(fault->status), "text/plain");
        } else if (auto file = Resolve(request.path)) {
            std::error_code ec;
            const auto size = static_cast<std::int64_t>(fs::file_size(*file, ec));
            auto body = std::make_shared<FileBody>(*file, size, fault, server);
            response.status = 200;
            response.set_content_provider(static_cast<std::size_t>(size), "application/octet-stream",
                                          [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              return body->Provide(offset, length, sink);
                                          });
        } else {
            response.status = 404;
            response.set_content("not found", "text/plain");
        }
        record.status = response.status;
        Record(std::move(record));
    }
};

StandInCdn::StandInCdn(const TestCertificates& certificates, StandInCdnOptions options)
    : state_(std::make_shared<State>()) {
    LoopbackServerOptions limits{.maxRequests = options.maxRequests, .lifetime = options.lifetime};
    limits.port = options.mainPort;
    main_ = std::make_unique<LoopbackHttpServer>(certificates, limits);
    limits.port = options.backupPort;
    backup_ = std::make_unique<LoopbackHttpServer>(certificates, limits);
    for (auto [host, server] : {std::pair{CdnHost::Main, main_.get()}, std::pair{CdnHost::Backup, backup_.get()}}) {
        // Enough workers for ten parallel downloads per host plus stragglers.
        server->Routes().new_task_queue = [] { return new httplib::ThreadPool(16); };
        server->Routes().Get(R"(/.*)", [state = state_, host, server](const httplib::Request& request,
                                                                     httplib::Response& response) {
            state->Serve(host, server, request, response);
        });
        server->Start();
    }
}

StandInCdn::~StandInCdn() { Stop(); }

void StandInCdn::Mount(std::string urlPrefix, fs::path folder) {
    while (urlPrefix.ends_with("/")) urlPrefix.pop_back();
    if (!urlPrefix.empty() && !urlPrefix.starts_with("/")) urlPrefix.insert(urlPrefix.begin(), '/');
    std::lock_guard lock(state_->mutex);
    state_->mounts.push_back({std::move(urlPrefix), std::move(folder)});
}

std::string StandInCdn::BaseUrl(CdnHost host) const {
    return (host == CdnHost::Main ? main_ : backup_)->BaseUrl();
}

int StandInCdn::Port(CdnHost host) const { return (host == CdnHost::Main ? main_ : backup_)->Port(); }

void StandInCdn::StopHost(CdnHost host) { (host == CdnHost::Main ? main_ : backup_)->Stop(); }

void StandInCdn::AddFault(CdnFault fault) {
    std::lock_guard lock(state_->mutex);
    state_->faults.push_back(std::move(fault));
}

void StandInCdn::ClearFaults() {
    std::lock_guard lock(state_->mutex);
    state_->faults.clear();
}

std::vector<CdnRequestRecord> StandInCdn::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

int StandInCdn::CountRequests(std::string_view pathSuffix, std::optional<CdnHost> host) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(std::count_if(state_->requests.begin(), state_->requests.end(), [&](const auto& record) {
        return (!host || record.host == *host) && std::string_view(record.path).ends_with(pathSuffix);
    }));
}

void StandInCdn::ClearRequests() {
    std::lock_guard lock(state_->mutex);
    state_->requests.clear();
}

void StandInCdn::Stop() {
    if (main_) main_->Stop();
    if (backup_) backup_->Stop();
}

const char* CdnFaultKindName(CdnFaultKind kind) {
    switch (kind) {
        case CdnFaultKind::Status: return "Status";
        case CdnFaultKind::Truncate: return "Truncate";
        case CdnFaultKind::Corrupt: return "Corrupt";
        case CdnFaultKind::Throttle: return "Throttle";
        case CdnFaultKind::Drop: return "Drop";
        case CdnFaultKind::Redirect: return "Redirect";
    }
    return "Unknown";
}

}  // namespace TestSupport
