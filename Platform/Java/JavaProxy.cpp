/*
 * Lets Java call C++ handlers through proxy objects. Create stores the handler in a registry under
 * a number and gives Java only that number; DispatchProxyCall later looks it up, converts the
 * arguments, runs the handler and boxes its result. ReleaseProxyHandler takes the entry out again.
 * Calls may come on several threads, so the registry is used under its mutex, but handlers run
 * outside it.
 */
#include "Platform/Java/JavaProxy.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "Platform/Java/Detail/JavaVmHost.h"
#include "Platform/Java/Detail/Utf16Text.h"

namespace Platform::Java {
namespace {

using Detail::JavaVmHost;
using Detail::LocalFrame;

// Handlers by the handle their Java side holds. Java threads may call in while
// the process exits, so the registry is never destroyed.
struct HandlerRegistry {
    std::mutex mutex;
    // Shared ownership lets a call in progress keep its handler while another thread unregisters
    // it.
    std::unordered_map<jlong, std::shared_ptr<const JavaProxy::Handler>> handlers;
    // Only ever counts up, so a late call or release with an old handle cannot reach a newer
    // handler.
    jlong nextHandle = 1;
};

HandlerRegistry& Registry() {
    static HandlerRegistry* registry = new HandlerRegistry;
    return *registry;
}

// Returns a share of the handler, or null for an unknown handle; the lock ends here, so the
// handler itself may create proxies without deadlock.
std::shared_ptr<const JavaProxy::Handler> FindHandler(jlong handle) {
    HandlerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.handlers.find(handle);
    return found == registry.handlers.end() ? nullptr : found->second;
}

// An unknown handle is ignored, so a second release of the same one does no harm.
void Unregister(jlong handle) {
    std::shared_ptr<const JavaProxy::Handler> released;  // destroyed after the lock, whatever it holds
    HandlerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.handlers.find(handle); found != registry.handlers.end()) {
        released = std::move(found->second);
        registry.handlers.erase(found);
    }
}

// Raises a RuntimeException in the Java caller; the message crosses as UTF-16.
void ThrowIntoJava(JNIEnv* env, const char* message) noexcept {
    // JNI allows very few calls while an exception is pending, and FindClass is not among them.
    if (env->ExceptionCheck()) env->ExceptionClear();
    jclass type = env->FindClass("java/lang/RuntimeException");
    if (type == nullptr) return;  // FindClass left its own error pending
    jmethodID constructor = env->GetMethodID(type, "<init>", "(Ljava/lang/String;)V");
    const std::u16string text = [&] {
        try {
            return Detail::ToUtf16(message);
        } catch (...) {
            // A what() text need not be UTF-8; this fixed text then stands in, as nothing may be
            // thrown from here.
            return std::u16string(u"native proxy handler failed");
        }
    }();
    jstring javaText = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (constructor != nullptr && javaText != nullptr) {
        auto error = static_cast<jthrowable>(env->NewObject(type, constructor, javaText));
        if (error != nullptr) env->Throw(error);
    }
}

}  // namespace

JavaObject JavaProxy::Create(std::string_view interfaceName, Handler handler) {
    JavaVmHost& host = JavaVmHost::Get();
    jlong handle = 0;
    {
        HandlerRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        handle = registry.nextHandle++;
        // Registered before the proxy exists, so its first call already finds the handler.
        registry.handlers.emplace(handle, std::make_shared<const Handler>(std::move(handler)));
    }
    try {
        JNIEnv* env = host.Env();
        LocalFrame frame(env);
        return JavaObject::FromHandle(host.NewProxy(env, interfaceName, handle));
    } catch (...) {
        // Without a proxy to return, the entry would otherwise hold the handler for nothing.
        Unregister(handle);
        throw;
    }
}

std::size_t JavaProxy::LiveHandlerCount() {
    HandlerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    return registry.handlers.size();
}

namespace Detail {

// No C++ exception leaves these two: JNI frames cannot carry them.
jobject JNICALL DispatchProxyCall(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray arguments) {
    try {
        // Held until the call ends, so the handler outlives its own removal from the registry.
        const auto handler = FindHandler(handle);
        if (!handler) {
            ThrowIntoJava(env, "the native handler of this proxy has been released");
            return nullptr;
        }
        JavaVmHost& host = JavaVmHost::Get();
        const std::string name = host.ReadString(env, method);
        JavaArguments values;
        const jsize count = env->GetArrayLength(arguments);
        for (jsize i = 0; i < count; ++i) {
            jobject argument = env->GetObjectArrayElement(arguments, i);
            values.push_back(host.Unbox(env, argument));
            // Frees each element's local reference at once, so a long argument list does not pile
            // them up.
            env->DeleteLocalRef(argument);
        }
        JavaValue result = (*handler)(name, values);
        // The result goes back to Java as a local reference, so no LocalFrame is opened here:
        // popping it would invalidate the result.
        return host.Box(env, result);
    } catch (const std::exception& error) {
        ThrowIntoJava(env, error.what());
    } catch (...) {
        ThrowIntoJava(env, "native proxy handler failed");
    }
    return nullptr;
}

void JNICALL ReleaseProxyHandler(JNIEnv*, jclass, jlong handle) {
    try {
        Unregister(handle);
    } catch (...) {
    }
}

}  // namespace Detail
}  // namespace Platform::Java
