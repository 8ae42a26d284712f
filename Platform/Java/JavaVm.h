#pragma once
// The process's one JVM (OpenJDK 17, libjvm loaded with dlopen on first use). It
// starts the first time anything of the bridge is used, on a thread of its own,
// and lives until the process ends (a JVM cannot be started twice in a process).
// Every native thread that calls in is attached (as a daemon) and detached when
// it ends. A JVM that failed to start stays failed: every use is a JavaError
// saying why.
//
// Classes are looked up through a class loader over a list of jars
// (UseClassPath), whose parent holds the runtime's own Java side; until a list
// is given, only the runtime's own classes and the JDK's are found.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Java {

struct JavaVmOptions {
    std::filesystem::path libjvm;       // the JDK's lib/server/libjvm.so
    std::filesystem::path runtimeJar;   // the runtime's own classes
    std::vector<std::string> jvmOptions;  // more -X / -D options
};

class JavaVm {
public:
    JavaVm() = delete;

    // The JDK the build found, and java/GameRuntimeJava.jar beside the runtime library.
    static JavaVmOptions DefaultOptions();
    // Before the JVM starts; throws JavaError afterwards.
    static void Configure(JavaVmOptions options);
    // Starts the JVM now when it has not (throws JavaError when it cannot).
    static void Start();
    static bool IsStarted();

    // Replaces the class loader of later lookups; classes already taken keep theirs.
    static void UseClassPath(const std::vector<std::filesystem::path>& jars);

    // Global references held by JavaObject values right now.
    static std::size_t LiveReferenceCount();
};

}  // namespace Platform::Java
