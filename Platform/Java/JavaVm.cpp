/*
 * Forwards the public JVM controls to JavaVmHost, which holds the JVM itself, and works out the
 * default paths.
 */
#include "Platform/Java/JavaVm.h"

#include <dlfcn.h>

#include "Platform/Java/Detail/JavaVmHost.h"

#ifndef RUNTIME_LIBJVM_PATH
// Without a slash in the name, dlopen searches the system's library paths.
#define RUNTIME_LIBJVM_PATH "libjvm.so"
#endif

namespace Platform::Java {

using Detail::JavaVmHost;

namespace {

// The folder of the library this code is in (libGameRuntime.so).
std::filesystem::path RuntimeLibraryFolder() {
    // Looks up this function's own address to learn which file it was loaded from; on failure the
    // empty path makes the default jar path relative.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&RuntimeLibraryFolder), &info) == 0 || info.dli_fname == nullptr) return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

}  // namespace

JavaVmOptions JavaVm::DefaultOptions() {
    return JavaVmOptions{RUNTIME_LIBJVM_PATH, RuntimeLibraryFolder() / "java" / "GameRuntimeJava.jar", {}};
}

void JavaVm::Configure(JavaVmOptions options) { JavaVmHost::Configure(std::move(options)); }

// Get starts the JVM on first use, so its result is not needed.
void JavaVm::Start() { JavaVmHost::Get(); }

bool JavaVm::IsStarted() { return JavaVmHost::IsStarted(); }

void JavaVm::UseClassPath(const std::vector<std::filesystem::path>& jars) {
    JavaVmHost& host = JavaVmHost::Get();
    host.UseClassPath(host.Env(), jars);
}

std::size_t JavaVm::LiveReferenceCount() { return JavaVmHost::LiveReferences().load(); }

}  // namespace Platform::Java
