#pragma once
// Errors of the save-file store, the stored settings and the atomic file writer.
// Every message names the file involved, so one log line is enough to act on.
//
//   StorageError          base of everything below
//   KeyNotFoundError      a load without a default of a key the store does not hold
//   TypeMismatchError     an entry read as another type than it was saved with
//   CorruptFileError      a store file that is not in the store's format (its bytes are left alone)
//   ReadError             a store file that exists but cannot be read
//   WriteError            a write that did not happen (the previous file stays whole)

#include <stdexcept>
#include <string>

namespace Platform::Storage {

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

class KeyNotFoundError : public StorageError {
public:
    using StorageError::StorageError;
};

class TypeMismatchError : public StorageError {
public:
    using StorageError::StorageError;
};

class CorruptFileError : public StorageError {
public:
    using StorageError::StorageError;
};

class ReadError : public StorageError {
public:
    using StorageError::StorageError;
};

class WriteError : public StorageError {
public:
    using StorageError::StorageError;
};

}  // namespace Platform::Storage
