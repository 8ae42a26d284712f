#include "Platform/Java/Detail/JavaVmHost.h"

#include <dlfcn.h>
#include <pthread.h>

#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "Platform/Java/Detail/Utf16Text.h"
#include "Platform/Java/JavaError.h"
#include "Platform/Java/JavaValue.h"

namespace Platform::Java::Detail {
namespace {

constexpr jint JniVersion = JNI_VERSION_10;
constexpr const char* ReflectionClass = "com/gameruntime/bridge/Reflection";
constexpr const char* HandlerClass = "com/gameruntime/bridge/NativeInvocationHandler";

// The JVM outlives every static of the process (Java threads may still call in
// while the process exits), so its state is never destroyed.
struct HostState {
    std::mutex mutex;
    std::optional<JavaVmOptions> options;
    JavaVmHost* host = nullptr;
    std::string failure;
    pthread_key_t attachedKey{};
};

void DetachAtThreadExit(void* vm) { static_cast<JavaVM*>(vm)->DetachCurrentThread(); }

HostState& State() {
    static HostState* state = [] {
        auto* created = new HostState;
        pthread_key_create(&created->attachedKey, DetachAtThreadExit);
        return created;
    }();
    return *state;
}

jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (local == nullptr) {
        env->ExceptionClear();
        throw JavaError(std::string("the runtime's Java classes are missing (no ") + name + ")");
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

jmethodID StaticMethod(JNIEnv* env, jclass type, const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(type, name, signature);
    if (id == nullptr) {
        env->ExceptionClear();
        throw JavaError(std::string("the runtime's Java classes lack ") + name);
    }
    return id;
}

jmethodID Method(JNIEnv* env, jclass type, const char* name, const char* signature) {
    jmethodID id = env->GetMethodID(type, name, signature);
    if (id == nullptr) {
        env->ExceptionClear();
        throw JavaError(std::string("the JDK lacks ") + name);
    }
    return id;
}

// A Java text as UTF-8, for the paths that must not throw.
std::string ReadUnchecked(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return ToUtf8(utf16);
}

}  // namespace

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
    if (env_->PushLocalFrame(capacity) != 0) {
        env_->ExceptionClear();
        throw JavaError("out of Java local references");
    }
}

LocalFrame::~LocalFrame() { env_->PopLocalFrame(nullptr); }

std::atomic<std::size_t>& JavaVmHost::LiveReferences() {
    static std::atomic<std::size_t>* count = new std::atomic<std::size_t>(0);
    return *count;
}

void JavaVmHost::Configure(JavaVmOptions options) {
    HostState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.host != nullptr || !state.failure.empty()) throw JavaError("the JVM has already been started");
    state.options = std::move(options);
}

bool JavaVmHost::IsStarted() {
    HostState& state = State();
    std::lock_guard lock(state.mutex);
    return state.host != nullptr;
}

JavaVmHost& JavaVmHost::Get() {
    HostState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.host != nullptr) return *state.host;
    if (!state.failure.empty()) throw JavaError("Java is not available: " + state.failure);
    const JavaVmOptions options = state.options.value_or(JavaVm::DefaultOptions());
    auto* host = new JavaVmHost;
    std::exception_ptr failure;
    // Not on the calling thread: the JVM does not want to start on a process's
    // first thread, and this way no caller's stack matters.
    std::thread starter([&] {
        try {
            host->Start(options);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    starter.join();
    if (failure) {
        delete host;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            state.failure = error.what();
        }
        throw JavaError("Java is not available: " + state.failure);
    }
    state.host = host;
    return *host;
}

void JavaVmHost::Start(const JavaVmOptions& options) {
    void* library = dlopen(options.libjvm.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw JavaError(std::string("cannot load libjvm: ") + dlerror());
    using CreateJavaVm = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(library, "JNI_CreateJavaVM"));
    if (create == nullptr) throw JavaError(options.libjvm.string() + " has no JNI_CreateJavaVM");

    std::vector<std::string> texts = {
        "-Djava.class.path=" + options.runtimeJar.string(),
        "-Xrs",                     // the host program keeps its own signal handlers
        "-XX:-UsePerfData",         // no hsperfdata files
        "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1", "-Xmx256m",
    };
#ifndef NDEBUG
    texts.push_back("-Xcheck:jni");  // debug builds: the JVM reports any misuse of JNI by the bridge
#endif
    texts.insert(texts.end(), options.jvmOptions.begin(), options.jvmOptions.end());
    std::vector<JavaVMOption> jvmOptions;
    for (std::string& text : texts) jvmOptions.push_back(JavaVMOption{text.data(), nullptr});
    JavaVMInitArgs arguments{};
    arguments.version = JniVersion;
    arguments.nOptions = static_cast<jint>(jvmOptions.size());
    arguments.options = jvmOptions.data();
    arguments.ignoreUnrecognized = JNI_FALSE;

    JNIEnv* env = nullptr;
    const jint created = create(&vm_, reinterpret_cast<void**>(&env), &arguments);
    if (created != JNI_OK) throw JavaError("the JVM did not start (JNI error " + std::to_string(created) + ")");
    struct DetachStarter {
        JavaVM* vm;
        ~DetachStarter() { vm->DetachCurrentThread(); }
    } detach{vm_};
    CacheBridgeClasses(env);
}

void JavaVmHost::CacheBridgeClasses(JNIEnv* env) {
    reflection_ = GlobalClass(env, ReflectionClass);
    findClass_ = StaticMethod(env, reflection_, "findClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    getStatic_ = StaticMethod(env, reflection_, "getStatic", "(Ljava/lang/Class;Ljava/lang/String;)Ljava/lang/Object;");
    construct_ = StaticMethod(env, reflection_, "construct", "(Ljava/lang/Class;[Ljava/lang/Object;)Ljava/lang/Object;");
    invoke_ = StaticMethod(env, reflection_, "invoke",
                           "(Ljava/lang/Class;Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;");
    newProxy_ = StaticMethod(env, reflection_, "newProxy", "(Ljava/lang/String;J)Ljava/lang/Object;");
    useClassPath_ = StaticMethod(env, reflection_, "useClassPath", "([Ljava/lang/String;)V");
    describe_ = StaticMethod(env, reflection_, "describe", "(Ljava/lang/Throwable;)Ljava/lang/String;");

    jclass handler = GlobalClass(env, HandlerClass);
    const JNINativeMethod natives[] = {
        {const_cast<char*>("dispatch"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
         reinterpret_cast<void*>(&DispatchProxyCall)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&ReleaseProxyHandler)},
    };
    if (env->RegisterNatives(handler, natives, 2) != 0) {
        env->ExceptionClear();
        throw JavaError("cannot register the proxy handler's natives");
    }

    object_ = GlobalClass(env, "java/lang/Object");
    string_ = GlobalClass(env, "java/lang/String");
    boolean_ = GlobalClass(env, "java/lang/Boolean");
    integer_ = GlobalClass(env, "java/lang/Integer");
    long_ = GlobalClass(env, "java/lang/Long");
    double_ = GlobalClass(env, "java/lang/Double");
    float_ = GlobalClass(env, "java/lang/Float");
    number_ = GlobalClass(env, "java/lang/Number");
    character_ = GlobalClass(env, "java/lang/Character");
    class_ = GlobalClass(env, "java/lang/Class");
    booleanValueOf_ = StaticMethod(env, boolean_, "valueOf", "(Z)Ljava/lang/Boolean;");
    integerValueOf_ = StaticMethod(env, integer_, "valueOf", "(I)Ljava/lang/Integer;");
    longValueOf_ = StaticMethod(env, long_, "valueOf", "(J)Ljava/lang/Long;");
    doubleValueOf_ = StaticMethod(env, double_, "valueOf", "(D)Ljava/lang/Double;");
    booleanValue_ = Method(env, boolean_, "booleanValue", "()Z");
    intValue_ = Method(env, number_, "intValue", "()I");
    longValue_ = Method(env, number_, "longValue", "()J");
    doubleValue_ = Method(env, number_, "doubleValue", "()D");
    charValue_ = Method(env, character_, "charValue", "()C");
    getClass_ = Method(env, object_, "getClass", "()Ljava/lang/Class;");
    getName_ = Method(env, class_, "getName", "()Ljava/lang/String;");
}

JNIEnv* JavaVmHost::Env() {
    JNIEnv* env = nullptr;
    const jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JniVersion);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) throw JavaError("the JVM refuses this thread (JNI error " + std::to_string(status) + ")");
    JavaVMAttachArgs attach{JniVersion, const_cast<char*>("native"), nullptr};
    if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &attach) != JNI_OK) {
        throw JavaError("cannot attach this thread to the JVM");
    }
    pthread_setspecific(State().attachedKey, vm_);
    return env;
}

jstring JavaVmHost::NewString(JNIEnv* env, std::string_view utf8) {
    const std::u16string utf16 = ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    ThrowIfPending(env);
    return text;
}

std::string JavaVmHost::ReadString(JNIEnv* env, jstring text) {
    std::string utf8 = ReadUnchecked(env, text);
    ThrowIfPending(env);
    return utf8;
}

jobject JavaVmHost::Box(JNIEnv* env, const JavaValue& value) {
    jobject boxed = std::visit(
        [&](const auto& v) -> jobject {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, bool>) return env->CallStaticObjectMethod(boolean_, booleanValueOf_, static_cast<jboolean>(v));
            else if constexpr (std::is_same_v<V, std::int32_t>) return env->CallStaticObjectMethod(integer_, integerValueOf_, static_cast<jint>(v));
            else if constexpr (std::is_same_v<V, std::int64_t>) return env->CallStaticObjectMethod(long_, longValueOf_, static_cast<jlong>(v));
            else if constexpr (std::is_same_v<V, double>) return env->CallStaticObjectMethod(double_, doubleValueOf_, static_cast<jdouble>(v));
            else if constexpr (std::is_same_v<V, std::string>) return NewString(env, v);
            else return env->NewLocalRef(static_cast<jobject>(v.Handle()));
        },
        value.Get());
    ThrowIfPending(env);
    return boxed;
}

jobjectArray JavaVmHost::BoxAll(JNIEnv* env, const JavaArguments& values) {
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(values.size()), object_, nullptr);
    ThrowIfPending(env);
    for (std::size_t i = 0; i < values.size(); ++i) {
        jobject element = Box(env, values[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        env->DeleteLocalRef(element);
        ThrowIfPending(env);
    }
    return array;
}

JavaValue JavaVmHost::Unbox(JNIEnv* env, jobject object) {
    if (object == nullptr) return {};
    JavaValue value;
    if (env->IsInstanceOf(object, string_)) {
        value = ReadString(env, static_cast<jstring>(object));
    } else if (env->IsInstanceOf(object, boolean_)) {
        value = env->CallBooleanMethod(object, booleanValue_) == JNI_TRUE;
    } else if (env->IsInstanceOf(object, integer_)) {
        value = static_cast<std::int32_t>(env->CallIntMethod(object, intValue_));
    } else if (env->IsInstanceOf(object, long_)) {
        value = static_cast<std::int64_t>(env->CallLongMethod(object, longValue_));
    } else if (env->IsInstanceOf(object, double_) || env->IsInstanceOf(object, float_)) {
        value = static_cast<double>(env->CallDoubleMethod(object, doubleValue_));
    } else if (env->IsInstanceOf(object, character_)) {
        const jchar c = env->CallCharMethod(object, charValue_);
        value = ToUtf8(std::u16string(1, static_cast<char16_t>(c)));
    } else {
        value = JavaObject::FromHandle(object);
    }
    ThrowIfPending(env);
    return value;
}

std::string JavaVmHost::Describe(JNIEnv* env, jthrowable error) {
    auto message = static_cast<jstring>(env->CallStaticObjectMethod(reflection_, describe_, error));
    if (env->ExceptionCheck() || message == nullptr) {
        env->ExceptionClear();
        return "Java exception";
    }
    std::string text = ReadUnchecked(env, message);
    env->DeleteLocalRef(message);
    return text;
}

void JavaVmHost::ThrowIfPending(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string message = Describe(env, error);
    std::string className = ClassNameOf(env, error);
    env->DeleteLocalRef(error);
    throw JavaError(message, className);
}

std::string JavaVmHost::ClassNameOf(JNIEnv* env, jobject object) {
    std::string className;
    jobject type = env->CallObjectMethod(object, getClass_);
    if (env->ExceptionCheck() || type == nullptr) {
        env->ExceptionClear();
        return className;
    }
    auto name = static_cast<jstring>(env->CallObjectMethod(type, getName_));
    if (env->ExceptionCheck() || name == nullptr) {
        env->ExceptionClear();
    } else {
        className = ReadUnchecked(env, name);
        env->DeleteLocalRef(name);
    }
    env->DeleteLocalRef(type);
    return className;
}

jobject JavaVmHost::FindClass(JNIEnv* env, std::string_view name) {
    jstring text = NewString(env, name);
    jobject type = env->CallStaticObjectMethod(reflection_, findClass_, text);
    env->DeleteLocalRef(text);
    ThrowIfPending(env);
    return type;
}

jobject JavaVmHost::GetStatic(JNIEnv* env, jobject type, std::string_view field) {
    jstring text = NewString(env, field);
    jobject value = env->CallStaticObjectMethod(reflection_, getStatic_, type, text);
    env->DeleteLocalRef(text);
    ThrowIfPending(env);
    return value;
}

jobject JavaVmHost::Invoke(JNIEnv* env, jobject type, jobject target, std::string_view method, const JavaArguments& arguments) {
    jstring name = NewString(env, method);
    jobjectArray boxed = BoxAll(env, arguments);
    jobject result = env->CallStaticObjectMethod(reflection_, invoke_, type, target, name, boxed);
    env->DeleteLocalRef(boxed);
    env->DeleteLocalRef(name);
    ThrowIfPending(env);
    return result;
}

jobject JavaVmHost::Construct(JNIEnv* env, jobject type, const JavaArguments& arguments) {
    jobjectArray boxed = BoxAll(env, arguments);
    jobject result = env->CallStaticObjectMethod(reflection_, construct_, type, boxed);
    env->DeleteLocalRef(boxed);
    ThrowIfPending(env);
    return result;
}

jobject JavaVmHost::NewProxy(JNIEnv* env, std::string_view interfaceName, jlong handle) {
    jstring name = NewString(env, interfaceName);
    jobject proxy = env->CallStaticObjectMethod(reflection_, newProxy_, name, handle);
    env->DeleteLocalRef(name);
    ThrowIfPending(env);
    return proxy;
}

void JavaVmHost::UseClassPath(JNIEnv* env, const std::vector<std::filesystem::path>& jars) {
    LocalFrame frame(env, static_cast<jint>(jars.size()) + 4);
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(jars.size()), string_, nullptr);
    ThrowIfPending(env);
    for (std::size_t i = 0; i < jars.size(); ++i) {
        env->SetObjectArrayElement(array, static_cast<jsize>(i), NewString(env, jars[i].string()));
    }
    env->CallStaticVoidMethod(reflection_, useClassPath_, array);
    ThrowIfPending(env);
}

}  // namespace Platform::Java::Detail
