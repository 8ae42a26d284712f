/*
 * Looks up Java classes and works on their static side through JavaVmHost. Each call takes the
 * host, then this thread's environment, then opens a LocalFrame, so the local references it makes
 * are gone on return.
 */
#include "Platform/Java/JavaClass.h"

#include "Platform/Java/Detail/JavaVmHost.h"

namespace Platform::Java {

using Detail::JavaVmHost;
using Detail::LocalFrame;

JavaClass JavaClass::ForName(std::string_view name) {
    JavaVmHost& host = JavaVmHost::Get();
    JNIEnv* env = host.Env();
    LocalFrame frame(env);
    // FromHandle makes its global reference before the frame pops the local one.
    return JavaClass(std::string(name), JavaObject::FromHandle(host.FindClass(env, name)));
}

JavaValue JavaClass::GetStatic(std::string_view field) const {
    JavaVmHost& host = JavaVmHost::Get();
    JNIEnv* env = host.Env();
    LocalFrame frame(env);
    return host.Unbox(env, host.GetStatic(env, static_cast<jobject>(class_.Handle()), field));
}

JavaValue JavaClass::InvokeStatic(std::string_view method, const JavaArguments& arguments) const {
    JavaVmHost& host = JavaVmHost::Get();
    JNIEnv* env = host.Env();
    LocalFrame frame(env);
    // A class with a null target is the static form; JavaObject::Invoke passes the reverse.
    return host.Unbox(env, host.Invoke(env, static_cast<jobject>(class_.Handle()), nullptr, method, arguments));
}

JavaObject JavaClass::New(const JavaArguments& arguments) const {
    JavaVmHost& host = JavaVmHost::Get();
    JNIEnv* env = host.Env();
    LocalFrame frame(env);
    return JavaObject::FromHandle(host.Construct(env, static_cast<jobject>(class_.Handle()), arguments));
}

}  // namespace Platform::Java
