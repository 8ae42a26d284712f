#pragma once
// A failure of the Java bridge: a Java exception (its message, or its class name
// when it has none, with the class name kept beside it), or the bridge's own
// failure (no JVM, a value of the wrong kind), whose class name is empty.

#include <stdexcept>
#include <string>

namespace Platform::Java {

class JavaError : public std::runtime_error {
public:
    explicit JavaError(const std::string& message, std::string exceptionClass = {})
        : std::runtime_error(message), exceptionClass_(std::move(exceptionClass)) {}

    // The Java exception's class ("java.lang.IllegalStateException"), or "".
    const std::string& ExceptionClass() const { return exceptionClass_; }

private:
    std::string exceptionClass_;
};

}  // namespace Platform::Java
