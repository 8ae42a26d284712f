#pragma once
// The engine's small exception hierarchy. Everything the engine throws on
// misuse or bad input derives from EngineError, so callers can catch one type.
//
//   EngineError                 no current engine, a second engine, a step inside a step...
//   MissingReferenceError       access through a Ref whose object is gone
//   UnknownComponentTypeError   a type name the TypeRegistry does not hold
//   SceneLoadError              a scene file that cannot be read or is malformed
//   DuplicateComponentError     a second component of a one-per-object type

#include <stdexcept>
#include <string>

namespace Platform::Engine {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MissingReferenceError : public EngineError {
public:
    using EngineError::EngineError;
};

class UnknownComponentTypeError : public EngineError {
public:
    explicit UnknownComponentTypeError(const std::string& typeName)
        : EngineError("unknown component type \"" + typeName + "\"") {}
};

class SceneLoadError : public EngineError {
public:
    using EngineError::EngineError;
};

class DuplicateComponentError : public EngineError {
public:
    using EngineError::EngineError;
};

}  // namespace Platform::Engine
