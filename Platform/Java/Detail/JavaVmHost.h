#pragma once
// The JNI side of the bridge: the loaded libjvm, the JVM, the calls into the
// runtime's reflection helper (com.gameruntime.bridge.Reflection) and the
// conversions between JavaValue and Java objects. Only Platform/Java uses it.

#include <jni.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "Platform/Java/JavaObject.h"
#include "Platform/Java/JavaVm.h"

namespace Platform::Java::Detail {

// Pops every local reference made while it lived.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 16);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

class JavaVmHost {
public:
    // The started JVM (starting it on first use); throws JavaError when it cannot run.
    static JavaVmHost& Get();
    static void Configure(JavaVmOptions options);
    static bool IsStarted();

    // This thread's environment, attaching the thread when it is not yet.
    JNIEnv* Env();

    jstring NewString(JNIEnv* env, std::string_view utf8);
    std::string ReadString(JNIEnv* env, jstring text);

    jobject Box(JNIEnv* env, const JavaValue& value);
    jobjectArray BoxAll(JNIEnv* env, const JavaArguments& values);
    JavaValue Unbox(JNIEnv* env, jobject object);

    // Turns a pending Java exception into JavaError (clearing it).
    void ThrowIfPending(JNIEnv* env);

    // The reflection helper's entry points; each throws JavaError for a Java exception.
    jobject FindClass(JNIEnv* env, std::string_view name);
    jobject GetStatic(JNIEnv* env, jobject type, std::string_view field);
    jobject Invoke(JNIEnv* env, jobject type, jobject target, std::string_view method, const JavaArguments& arguments);
    jobject Construct(JNIEnv* env, jobject type, const JavaArguments& arguments);
    jobject NewProxy(JNIEnv* env, std::string_view interfaceName, jlong handle);
    void UseClassPath(JNIEnv* env, const std::vector<std::filesystem::path>& jars);
    // The exception's message (or class name) as Java tells it, never throwing.
    std::string Describe(JNIEnv* env, jthrowable error);
    // The object's class name, never throwing ("" when Java cannot tell).
    std::string ClassNameOf(JNIEnv* env, jobject object);

    static std::atomic<std::size_t>& LiveReferences();

private:
    JavaVmHost() = default;
    void Start(const JavaVmOptions& options);
    void CacheBridgeClasses(JNIEnv* env);

    JavaVM* vm_ = nullptr;
    jclass reflection_ = nullptr;
    jmethodID findClass_ = nullptr, getStatic_ = nullptr, construct_ = nullptr, invoke_ = nullptr,
              newProxy_ = nullptr, useClassPath_ = nullptr, describe_ = nullptr;
    jclass object_ = nullptr, string_ = nullptr, boolean_ = nullptr, integer_ = nullptr, long_ = nullptr,
           double_ = nullptr, number_ = nullptr, float_ = nullptr, character_ = nullptr, class_ = nullptr;
    jmethodID booleanValueOf_ = nullptr, integerValueOf_ = nullptr, longValueOf_ = nullptr, doubleValueOf_ = nullptr,
              booleanValue_ = nullptr, intValue_ = nullptr, longValue_ = nullptr, doubleValue_ = nullptr,
              charValue_ = nullptr, getClass_ = nullptr, getName_ = nullptr;
};

}  // namespace Platform::Java::Detail

namespace Platform::Java::Detail {

// The natives of com.gameruntime.bridge.NativeInvocationHandler (JavaProxy.cpp).
jobject JNICALL DispatchProxyCall(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray arguments);
void JNICALL ReleaseProxyHandler(JNIEnv* env, jclass, jlong handle);

}  // namespace Platform::Java::Detail
