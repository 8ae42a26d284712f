#pragma once
// The foundation's errors: one small hierarchy so callers (the update chain,
// the downloaded game code, tests) can tell a malformed value from a missing
// key or a value out of range.
//
//   FoundationError       base of all below
//   FormatError           a text that does not read as the expected kind
//   OverflowError         a number that does not fit its type
//   ArgumentError         an absent argument where a text is required
//   OutOfRangeError       an index, length or date outside what is allowed
//   KeyNotFoundError      a lookup of a key the table does not hold
//   DuplicateKeyError     a second value for a key of the same table
//   MissingAssetError     a required asset (the build settings) is not there
//   InvalidStateError     an operation used before what it needs exists

#include <stdexcept>
#include <string>

class FoundationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FormatError : public FoundationError {
public:
    using FoundationError::FoundationError;
};

class OverflowError : public FoundationError {
public:
    using FoundationError::FoundationError;
};

class ArgumentError : public FoundationError {
public:
    using FoundationError::FoundationError;
};

class OutOfRangeError : public FoundationError {
public:
    using FoundationError::FoundationError;
};

class KeyNotFoundError : public FoundationError {
public:
    using FoundationError::FoundationError;
};

class DuplicateKeyError : public FoundationError {
public:
    using FoundationError::FoundationError;
};

class MissingAssetError : public FoundationError {
public:
    using FoundationError::FoundationError;
};

class InvalidStateError : public FoundationError {
public:
    using FoundationError::FoundationError;
};
