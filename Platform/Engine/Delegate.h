#pragma once
// Delegate<void(Args...)>: a multicast handler list whose entries have an
// identity: a (target, method) pair. Two handlers made from the same object
// and the same member function compare equal, so a component that subscribes
// in OnEnable removes exactly that entry in OnDisable:
//
//   Delegate<void(bool)> onChanged;
//   void OnEnable() override  { onChanged.Add(this, &Listener::Changed); }
//   void OnDisable() override { onChanged.Remove(this, &Listener::Changed); }
//   onChanged.Invoke(true);
//
// Entries keep the order of subscription; the same pair may be added more
// than once, and Remove takes away its last occurrence. Invoke walks a
// snapshot of the list taken when it starts, so a handler may add or remove
// handlers (itself included) while it runs; the change counts from the next
// Invoke. An exception from a handler leaves Invoke at once (the later
// handlers are not called) and reaches its caller.
//
// A handler holds its target by plain pointer: unsubscribe before the target
// goes. Handlers made from a lambda or other callable (Handler::FromCallable)
// have no target; each is equal only to copies of itself, so keep it to
// remove it. A free function's handler has no target and its function as the
// method.
//
// Delegate is for one thread (the main thread). LockedDelegate (in
// LockedDelegate.h) is the same list made safe to add, remove and invoke from
// any thread.

#include <array>
#include <concepts>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Platform::Engine {

// The identity of a handler's method: which member (or free) function, of which class.
class MethodId {
public:
    MethodId() = default;

    template <class Pointer>
    static MethodId Of(const std::type_info& owner, Pointer method) {
        static_assert(sizeof(Pointer) <= kMaxSize, "MethodId: member function pointer too large");
        MethodId id;
        id.owner_ = &owner;
        std::memcpy(id.bytes_.data(), &method, sizeof(Pointer));
        return id;
    }
    // A fresh identity, equal to no other (handlers made from callables).
    static MethodId Unique();

    // The class the method belongs to (typeid(void) for free functions and callables).
    const std::type_info& Owner() const { return owner_ ? *owner_ : typeid(void); }

    friend bool operator==(const MethodId& a, const MethodId& b) {
        return a.Owner() == b.Owner() && a.bytes_ == b.bytes_;
    }

private:
    static constexpr std::size_t kMaxSize = 32;
    const std::type_info* owner_ = nullptr;
    std::array<unsigned char, kMaxSize> bytes_{};
};

namespace Detail {
struct NoLock {
    void lock() {}
    void unlock() {}
};
}  // namespace Detail

template <class Signature, class Mutex = Detail::NoLock>
class BasicDelegate;

template <class... Args, class Mutex>
class BasicDelegate<void(Args...), Mutex> {
public:
    class Handler {
    public:
        // C is the class that declares the method; T is it or derives from it.
        template <class T, class C>
            requires std::derived_from<T, C>
        Handler(T* target, void (C::*method)(Args...))
            : target_(Identity(target)), method_(MethodId::Of(typeid(C), method)),
              call_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }) {}
        template <class T, class C>
            requires std::derived_from<T, C>
        Handler(const T* target, void (C::*method)(Args...) const)
            : target_(Identity(target)), method_(MethodId::Of(typeid(C), method)),
              call_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }) {}
        Handler(void (*function)(Args...))  // NOLINT: implicit, so a free function can be added directly
            : method_(MethodId::Of(typeid(void), function)), call_(function) {}

        static Handler FromCallable(std::function<void(Args...)> callable) {
            return Handler(nullptr, MethodId::Unique(), std::move(callable));
        }

        // The object the method is called on, as its most-derived address; nullptr for none.
        const void* Target() const { return target_; }
        const MethodId& Method() const { return method_; }

        void operator()(Args... args) const { call_(std::forward<Args>(args)...); }

        friend bool operator==(const Handler& a, const Handler& b) {
            return a.target_ == b.target_ && a.method_ == b.method_;
        }

    private:
        Handler(const void* target, MethodId method, std::function<void(Args...)> call)
            : target_(target), method_(method), call_(std::move(call)) {}

        template <class T>
        static const void* Identity(const T* target) {
            if constexpr (std::is_polymorphic_v<T>) {
                return dynamic_cast<const void*>(target);
            } else {
                return target;
            }
        }

        const void* target_ = nullptr;
        MethodId method_;
        std::function<void(Args...)> call_;
    };

    BasicDelegate() = default;
    BasicDelegate(const BasicDelegate& other) : list_(other.Snapshot()) {}
    BasicDelegate& operator=(const BasicDelegate& other) {
        if (this != &other) Replace(other.Snapshot());
        return *this;
    }

    void Add(Handler handler) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        next->push_back(std::move(handler));
        list_ = std::move(next);
    }
    template <class T, class Method>
    void Add(T* target, Method method) {
        Add(Handler(target, method));
    }

    // Removes the last entry equal to `handler`; false when there is none.
    bool Remove(const Handler& handler) {
        std::lock_guard lock(mutex_);
        if (!list_) return false;
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (*it == handler) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
                list_ = next->empty() ? nullptr : std::move(next);
                return true;
            }
        }
        return false;
    }
    template <class T, class Method>
    bool Remove(T* target, Method method) {
        return Remove(Handler(target, method));
    }

    BasicDelegate& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    BasicDelegate& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    // Calls every handler of the list as it stands now, in order of subscription.
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = Snapshot();
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) handler(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    // The entries, in order (a copy: later changes do not show in it).
    std::vector<Handler> Handlers() const {
        const auto snapshot = Snapshot();
        return snapshot ? *snapshot : std::vector<Handler>{};
    }
    bool Contains(const Handler& handler) const {
        const auto snapshot = Snapshot();
        if (!snapshot) return false;
        for (const Handler& entry : *snapshot) {
            if (entry == handler) return true;
        }
        return false;
    }
    std::size_t Count() const {
        const auto snapshot = Snapshot();
        return snapshot ? snapshot->size() : 0;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() { Replace(nullptr); }

private:
    using List = std::vector<Handler>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }
    void Replace(std::shared_ptr<const List> list) {
        std::lock_guard lock(mutex_);
        list_ = std::move(list);
    }

    // Copy on write: a list once published is never changed, so Invoke walks it without the lock.
    std::shared_ptr<const List> list_;
    mutable Mutex mutex_;
};

template <class Signature>
using Delegate = BasicDelegate<Signature, Detail::NoLock>;

}  // namespace Platform::Engine
