#pragma once
// NamedRegistry<Value>: a process-wide table of values by name that code fills
// while it loads (component types, sequence track readers). Registering a name
// again replaces the earlier value. Each registration gets a token, so code
// that unloads removes only its own entry, never one that replaced it.
// Thread-safe: every operation holds the table's mutex, and values are handed
// out as copies.
//
// ScopedRegistration<Registry> holds one registration for as long as it lives;
// the registration macros put one at namespace scope in a .cpp, named with
// REGISTRATION_UNIQUE_NAME, so a module opened with dlopen registers when it
// loads and unregisters when it is closed.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Engine {

template <class Value>
class NamedRegistry {
public:
    struct Registration {
        std::uint64_t token = 0;
        bool replacedAnother = false;
    };

    Registration Register(std::string name, Value value) {
        std::lock_guard lock(mutex_);
        const std::uint64_t token = nextToken_++;
        const bool inserted = entries_.insert_or_assign(std::move(name), Slot{std::move(value), token}).second;
        return {token, !inserted};
    }

    // Whatever registered it.
    bool Unregister(std::string_view name) {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(name);
        if (found == entries_.end()) return false;
        entries_.erase(found);
        return true;
    }

    // Only while the entry is still the one that `token` registered.
    bool Unregister(std::string_view name, std::uint64_t token) {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(name);
        if (found == entries_.end() || found->second.token != token) return false;
        entries_.erase(found);
        return true;
    }

    bool Contains(std::string_view name) const {
        std::lock_guard lock(mutex_);
        return entries_.find(name) != entries_.end();
    }

    std::optional<Value> Find(std::string_view name) const {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(name);
        if (found == entries_.end()) return std::nullopt;
        return found->second.value;
    }

    // In name order.
    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> names;
        names.reserve(entries_.size());
        for (const auto& entry : entries_) names.push_back(entry.first);
        return names;
    }

private:
    struct Slot {
        Value value;
        std::uint64_t token;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Slot, std::less<>> entries_;
    std::uint64_t nextToken_ = 1;
};

// Registry: a type with a static Unregister(std::string_view name, std::uint64_t token).
template <class Registry>
class ScopedRegistration {
public:
    ScopedRegistration(std::string name, std::uint64_t token) : name_(std::move(name)), token_(token) {}
    ~ScopedRegistration() { Registry::Unregister(name_, token_); }
    ScopedRegistration(const ScopedRegistration&) = delete;
    ScopedRegistration& operator=(const ScopedRegistration&) = delete;

private:
    std::string name_;
    std::uint64_t token_;
};

}  // namespace Platform::Engine

#define REGISTRATION_CONCAT_INNER(a, b) a##b
#define REGISTRATION_CONCAT(a, b) REGISTRATION_CONCAT_INNER(a, b)
// A name of its own for each registration object a macro places in a file.
#define REGISTRATION_UNIQUE_NAME(prefix) REGISTRATION_CONCAT(prefix, __LINE__)
