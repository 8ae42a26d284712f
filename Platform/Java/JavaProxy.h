#pragma once
// A Java object that implements a named Java interface with native code: every
// call of one of its methods reaches the handler with the method's name and
// arguments, on the calling Java thread. equals, hashCode and toString are
// answered by the proxy itself (identity).
//
// The handler lives as long as Java keeps the proxy (it is released when the
// proxy is collected), so a proxy handed to Java code answers however late it is
// called. An exception thrown by the handler never crosses into Java as a C++
// exception: the Java caller gets a RuntimeException with its message.

#include <cstddef>
#include <functional>
#include <string_view>

#include "Platform/Java/JavaObject.h"

namespace Platform::Java {

class JavaProxy {
public:
    // The result of a void method is ignored; a numeric result is converted to
    // the method's declared return type.
    using Handler = std::function<JavaValue(std::string_view method, const JavaArguments& arguments)>;

    JavaProxy() = delete;

    static JavaObject Create(std::string_view interfaceName, Handler handler);

    // Handlers that Java may still call (released once their proxy is collected).
    static std::size_t LiveHandlerCount();
};

}  // namespace Platform::Java
