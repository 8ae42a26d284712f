#pragma once
// Errors of the sequence player. Everything it throws on misuse derives from
// SequenceError, so callers can catch one type.
//
//   InvalidHandleError    a graph, node or output handle whose graph was destroyed
//                         or rebuilt, or whose node was destroyed
//   WrongNodeKindError    a node read as a kind it is not (a mixer as a clip node...)
//   GraphConnectionError  a port out of range, already connected, or a connection
//                         that would close a cycle
//   SequenceFormatError   a stored sequence that cannot be read

#include <stdexcept>

namespace Platform::Sequence {

class SequenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidHandleError : public SequenceError {
public:
    using SequenceError::SequenceError;
};

class WrongNodeKindError : public SequenceError {
public:
    using SequenceError::SequenceError;
};

class GraphConnectionError : public SequenceError {
public:
    using SequenceError::SequenceError;
};

class SequenceFormatError : public SequenceError {
public:
    using SequenceError::SequenceError;
};

}  // namespace Platform::Sequence
