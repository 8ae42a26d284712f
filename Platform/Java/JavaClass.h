#pragma once
// A Java class, taken by its binary name ("com.example.Outer$Inner") through the
// bridge's class loader (see JavaVm::UseClassPath). A class that is not there
// is a JavaError carrying Java's ClassNotFoundException message.

#include <string>
#include <type_traits>
#include <string_view>

#include "Platform/Java/JavaObject.h"

namespace Platform::Java {

class JavaClass {
public:
    static JavaClass ForName(std::string_view name);

    const std::string& Name() const { return name_; }
    const JavaObject& Object() const { return class_; }

    // The value of a public static field.
    JavaValue GetStatic(std::string_view field) const;
    // A public static method, by name and argument types.
    JavaValue InvokeStatic(std::string_view method, const JavaArguments& arguments = {}) const;
    template <class T>
    T CallStatic(std::string_view method, const JavaArguments& arguments = {}) const {
        if constexpr (std::is_void_v<T>) {
            InvokeStatic(method, arguments);
        } else {
            return InvokeStatic(method, arguments).template As<T>(method);
        }
    }
    // A new object, through the public constructor that takes these arguments.
    JavaObject New(const JavaArguments& arguments = {}) const;

private:
    JavaClass(std::string name, JavaObject type) : name_(std::move(name)), class_(std::move(type)) {}

    std::string name_;
    JavaObject class_;
};

}  // namespace Platform::Java
