#pragma once
// Ref<T>: a weak reference to an engine object: the object's table slot plus
// its unique instance id. It never dangles: once the object is destroyed (or
// the engine is gone) Get() returns nullptr, `if (ref)` is false and operator->
// throws MissingReferenceError. Hold Refs, never raw pointers, across frames.
//
// Equality compares identity: two Refs are equal when they were taken from the
// same object (a destroyed object's Refs stay equal to each other). Comparing
// with nullptr asks whether the object is absent.
//
// Ref<Derived> converts to Ref<Base>; the other way is As<Derived>(), which
// checks the type and gives an absent Ref on a mismatch.
//
// Like every engine object, read Refs on the main thread only.

#include <cstdint>
#include <concepts>
#include <cstddef>
#include <functional>

#include "Platform/Engine/EngineError.h"

namespace Platform::Engine {

class Object;

namespace Detail {
// The live object in `slot` of the current engine if its id is still `id`.
Object* LookupLiveObject(std::uint32_t slot, std::int64_t id) noexcept;
}  // namespace Detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // NOLINT: implicit on purpose, like a pointer
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
    Ref(const Ref<U>& other) : slot_(other.slot_), id_(other.id_) {}

    T* Get() const noexcept;
    explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <class U>
    Ref<U> As() const;

    // The id of the object this Ref was taken from, also once it is gone; 0 for an empty Ref.
    std::int64_t InstanceId() const noexcept { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.slot_ == b.slot_ && a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }

private:
    template <class U>
    friend class Ref;

    T& Checked() const {
        T* object = Get();
        if (!object) throw MissingReferenceError("the referenced object has been destroyed or was never set");
        return *object;
    }

    std::uint32_t slot_ = 0;
    std::int64_t id_ = 0;
};

}  // namespace Platform::Engine

template <class T>
struct std::hash<Platform::Engine::Ref<T>> {
    std::size_t operator()(const Platform::Engine::Ref<T>& ref) const noexcept {
        return std::hash<std::int64_t>{}(ref.InstanceId());
    }
};
