#pragma once
// A reference to a Java object, or null. It holds a JNI global reference,
// released when the last copy goes (on whatever thread, which is attached to the
// JVM for it). Copies are new global references; JavaVm::LiveReferenceCount
// counts them all.
//
// Calls find the public method by name and by the runtime types of the
// arguments (reflection; Java's rules for the most specific overload), so no
// JNI signature is ever spelled. A Java exception thrown by the call arrives as
// JavaError with the exception's message; so does a result of another kind than
// asked for (Call<bool> on a method that answers a text).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Java {

class JavaValue;
using JavaArguments = std::vector<JavaValue>;

class JavaObject {
public:
    JavaObject() = default;
    ~JavaObject();
    JavaObject(const JavaObject& other);
    JavaObject& operator=(const JavaObject& other);
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;

    bool IsNull() const { return reference_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }

    // The call's result as it came back (boxed primitives unboxed).
    JavaValue Invoke(std::string_view method, const JavaArguments& arguments = {}) const;
    // T: void, bool, std::int32_t, std::int64_t, double, std::string or JavaObject.
    template <class T>
    T Call(std::string_view method, const JavaArguments& arguments = {}) const;

    // The object's class name ("java.lang.String"); throws for null.
    std::string ClassName() const;
    // Java's toString(); "null" for null.
    std::string ToString() const;
    // Java's equals(); two nulls are equal.
    bool Equals(const JavaObject& other) const;

    // For the bridge's own code: the JNI global reference (jobject), or nullptr.
    void* Handle() const { return reference_; }
    // Makes a new global reference to a JNI reference of the current thread.
    static JavaObject FromHandle(void* reference);

private:
    void Release() noexcept;

    void* reference_ = nullptr;
};

}  // namespace Platform::Java

#include "Platform/Java/JavaValue.h"  // JavaValue, and the definition of Call
