#pragma once
// Object: base of everything the engine tracks (scene objects, components,
// assets handed to the engine). Each object gets a process-wide unique
// InstanceId and a slot in the current engine's object table; Ref<T> reads the
// table, so a destroyed object reads as absent through every reference.
//
// Destroy(obj) marks the object and destroys it at the end of the current
// frame (the end of the next Step when called between steps); until then it is
// still alive. DestroyImmediate(obj) destroys it at once. The form with
// allowDestroyingAssets exists for callers written against engines that keep
// stored assets as objects; here assets are plain C++ values (held by
// shared_ptr), never engine objects, so the flag has no effect. Destruction runs the
// disable hook (for an enabled component) before the destroy hook; destroying a
// GameObject destroys its components and all its children.
//
// Objects can only be created while an Engine is current.

#include <cstdint>
#include <string>

#include "Platform/Engine/Ref.h"

namespace Platform::Engine {

namespace Detail {
struct EngineState;
}

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::int64_t InstanceId() const { return id_; }
    virtual const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // False once the object has been destroyed (the memory may outlive that briefly).
    bool IsAlive() const { return !destroyed_; }
    // True between Destroy(obj) and the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    static void Destroy(Object& object);
    static void Destroy(Object* object) {
        if (object) Destroy(*object);
    }
    template <class T>
    static void Destroy(const Ref<T>& ref) {
        Destroy(static_cast<Object*>(ref.Get()));
    }
    static void DestroyImmediate(Object& object);
    static void DestroyImmediate(Object* object) {
        if (object) DestroyImmediate(*object);
    }
    template <class T>
    static void DestroyImmediate(const Ref<T>& ref) {
        DestroyImmediate(static_cast<Object*>(ref.Get()));
    }
    static void DestroyImmediate(Object& object, bool /*allowDestroyingAssets*/) { DestroyImmediate(object); }
    static void DestroyImmediate(Object* object, bool /*allowDestroyingAssets*/) { DestroyImmediate(object); }
    template <class T>
    static void DestroyImmediate(const Ref<T>& ref, bool /*allowDestroyingAssets*/) {
        DestroyImmediate(ref);
    }

protected:
    Object();

private:
    friend struct Detail::EngineState;
    template <class T>
    friend class Ref;

    std::uint32_t slot_ = 0;
    std::int64_t id_ = 0;
    std::string name_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// Free forms, for code outside a component.
inline void Destroy(Object& object) { Object::Destroy(object); }
inline void Destroy(Object* object) { Object::Destroy(object); }
template <class T>
void Destroy(const Ref<T>& ref) {
    Object::Destroy(ref);
}
inline void DestroyImmediate(Object& object) { Object::DestroyImmediate(object); }
inline void DestroyImmediate(Object* object) { Object::DestroyImmediate(object); }
template <class T>
void DestroyImmediate(const Ref<T>& ref) {
    Object::DestroyImmediate(ref);
}
inline void DestroyImmediate(Object& object, bool allowDestroyingAssets) {
    Object::DestroyImmediate(object, allowDestroyingAssets);
}
inline void DestroyImmediate(Object* object, bool allowDestroyingAssets) {
    Object::DestroyImmediate(object, allowDestroyingAssets);
}
template <class T>
void DestroyImmediate(const Ref<T>& ref, bool allowDestroyingAssets) {
    Object::DestroyImmediate(ref, allowDestroyingAssets);
}

// Ref members that need Object complete.
template <class T>
Ref<T>::Ref(T* object) {
    if (object) {
        const Object* base = object;
        slot_ = base->slot_;
        id_ = base->id_;
    }
}

template <class T>
T* Ref<T>::Get() const noexcept {
    if (id_ == 0) return nullptr;
    return static_cast<T*>(Detail::LookupLiveObject(slot_, id_));
}

template <class T>
template <class U>
Ref<U> Ref<T>::As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
}

}  // namespace Platform::Engine
