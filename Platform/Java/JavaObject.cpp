/*
 * Gives each non-null JavaObject a JNI global reference of its own and calls Java methods through
 * it. FromHandle is where references are made and counted, and Release is where they are given
 * back; moves hand one over without touching the count.
 */
#include "Platform/Java/JavaObject.h"

#include "Platform/Java/Detail/JavaVmHost.h"

namespace Platform::Java {

using Detail::JavaVmHost;
using Detail::LocalFrame;

JavaObject JavaObject::FromHandle(void* reference) {
    JavaObject object;
    // Returns before the host is asked for, so handling nulls never starts the JVM.
    if (reference == nullptr) return object;
    JNIEnv* env = JavaVmHost::Get().Env();
    object.reference_ = env->NewGlobalRef(static_cast<jobject>(reference));
    if (object.reference_ == nullptr) throw JavaError("out of Java global references");
    ++JavaVmHost::LiveReferences();
    return object;
}

JavaObject::~JavaObject() { Release(); }

JavaObject::JavaObject(const JavaObject& other) { *this = other; }

JavaObject& JavaObject::operator=(const JavaObject& other) {
    if (this == &other) return *this;
    // The new reference is made first: if that throws, this object still holds its old one.
    JavaObject copy = FromHandle(other.reference_);
    return *this = std::move(copy);
}

// The source is left null, so its destructor releases nothing.
JavaObject::JavaObject(JavaObject&& other) noexcept : reference_(std::exchange(other.reference_, nullptr)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        Release();
        reference_ = std::exchange(other.reference_, nullptr);
    }
    return *this;
}

void JavaObject::Release() noexcept {
    if (reference_ == nullptr) return;
    try {
        JavaVmHost::Get().Env()->DeleteGlobalRef(static_cast<jobject>(reference_));
        // Reached only once the reference is deleted, so one that could not be given back stays
        // counted.
        --JavaVmHost::LiveReferences();
    } catch (...) {
        // Only a JVM that refuses to attach this thread gets here; the reference is then the JVM's to keep.
    }
    reference_ = nullptr;
}

JavaValue JavaObject::Invoke(std::string_view method, const JavaArguments& arguments) const {
    if (IsNull()) throw JavaError("cannot call " + std::string(method) + " on a null Java object");
    JavaVmHost& host = JavaVmHost::Get();
    JNIEnv* env = host.Env();
    LocalFrame frame(env);
    // No class is passed, only the target.
    jobject result = host.Invoke(env, nullptr, static_cast<jobject>(reference_), method, arguments);
    return host.Unbox(env, result);
}

std::string JavaObject::ClassName() const {
    if (IsNull()) throw JavaError("a null Java object has no class");
    return Invoke("getClass").As<JavaObject>("getClass").Call<std::string>("getName");
}

std::string JavaObject::ToString() const { return IsNull() ? "null" : Call<std::string>("toString"); }

bool JavaObject::Equals(const JavaObject& other) const {
    if (IsNull()) return other.IsNull();
    return Call<bool>("equals", {other});
}

}  // namespace Platform::Java
