#pragma once
// Engine: the world. Constructing one makes it current (Engine::Current());
// there is at most one at a time. Destroying it destroys every object (disable
// hooks, then destroy hooks) and clears the current engine.
//
// Step(dt) runs one frame, in this order:
//   1. game time += dt; the main-thread queue is drained (worker completions)
//   2. Start of every component enabled since the last frame's Start phase
//   3. Update
//   4. delayed calls (Invoke) that are due, then routines that are due
//   5. FrameStage::Sequence callbacks (sequence directors tick and evaluate)
//   6. LateUpdate
//   7. FrameStage::Render callbacks (per camera: begin-camera event, passes)
//   8. deferred destruction (Destroy), then memory of destroyed objects is freed
// An exception escaping a hook, a routine or a stage callback is logged as an
// error and the frame goes on.
//
// Delayed calls without an owner: CallAfter(seconds, fn) calls fn once on
// the game clock, with the rules of Component::Invoke: in the delayed-call
// phase (4) of the first frame whose time reaches the target, never in the
// frame that scheduled it (so 0 seconds means the next frame); an exception
// from fn is logged as an error and the frame goes on. CancelCall(id) drops a
// pending call. Both act on the current engine: CallAfter throws EngineError
// when there is none, CancelCall then returns false. Calls still pending
// when the engine goes are dropped unrun. Main thread only (another thread
// gets EngineError); from elsewhere, post to the MainThreadQueue.
//
//   auto id = Engine::CallAfter(1.5, [] { Answer(); });
//   Engine::CancelCall(id);
//
// Services: Service<T>() gives this engine's one T, made on first use (with
// T(Engine&) when T has that constructor, else T()). A service that needs a
// frame stage adds it in its constructor (AddFrameStage). Services are
// destroyed when the engine goes, after every object, in the reverse order of
// their creation; a component's OnDestroy may still use (or even create) one.
// A constructor that asks for its own type gets EngineError. Main thread only.
//
//   auto& pool = Engine::Current().Service<CommandBufferPool>();
//
// Time() is the game time in seconds at the current frame (the sum of every
// dt so far); nothing here reads the OS clock. In edit mode (SetPlaying(false))
// only components whose RunInEditMode() is true get hooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace Platform::Engine {

namespace Detail {
struct EngineState;
}

enum class FrameStage { Sequence, Render };

class Engine {
public:
    using StageCallback = std::function<void()>;

    explicit Engine(bool playing = true);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Throws EngineError when there is none.
    static Engine& Current();
    static Engine* CurrentOrNull() noexcept;

    // True on the thread that made the current engine; false elsewhere or when none exists.
    static bool IsMainThread() noexcept;

    // See the top of this file. Ids are never 0 and never reused.
    static std::uint64_t CallAfter(double seconds, std::function<void()> call);
    // True when the call was pending (it will not run now).
    static bool CancelCall(std::uint64_t id);
    static bool IsCallPending(std::uint64_t id);

    // One frame; dt in seconds, >= 0. Throws EngineError when called from inside a step.
    void Step(float dt);
    // Whether the next step has work waiting for it beyond the frame hooks: a task
    // posted to MainThreadQueue, a routine waiting for the next frame or resuming
    // after an operation that completed. A frame loop that paces frames may step
    // sooner then (the launcher does during start-up).
    bool HasWorkForNextFrame() const;

    float Time() const { return static_cast<float>(TimeAsDouble()); }
    double TimeAsDouble() const;
    float DeltaTime() const;
    // Steps begun so far (1 inside the first step).
    std::uint64_t FrameCount() const;

    bool IsPlaying() const;
    // Leaving play mode disables the components that do not run in edit mode;
    // entering it wakes and enables them.
    void SetPlaying(bool playing);

    // Adds a callback to a stage of every frame; returns an id for RemoveFrameStage.
    std::uint64_t AddFrameStage(FrameStage stage, StageCallback callback);
    void RemoveFrameStage(std::uint64_t id);

    // This engine's T, created on first use (see the top of this file).
    template <class T>
    T& Service();
    // This engine's T if it has been made, else nullptr; never creates one.
    template <class T>
    T* FindService() const {
        return static_cast<T*>(FindServiceSlot(typeid(T)));
    }

    Detail::EngineState& State() { return *state_; }

private:
    void* FindServiceSlot(std::type_index type) const;
    void AddService(std::type_index type, std::shared_ptr<void> service);
    // Marks the type as being made while it lives; throws EngineError when it already is.
    class ServiceConstruction {
    public:
        ServiceConstruction(Engine& engine, std::type_index type);
        ~ServiceConstruction();
        ServiceConstruction(const ServiceConstruction&) = delete;
        ServiceConstruction& operator=(const ServiceConstruction&) = delete;

    private:
        Engine& engine_;
        std::type_index type_;
    };

    std::unique_ptr<Detail::EngineState> state_;
};

template <class T>
T& Engine::Service() {
    static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "Service<T>: T must be a plain class type");
    if (T* existing = FindService<T>()) return *existing;
    std::shared_ptr<T> created;
    {
        ServiceConstruction guard(*this, typeid(T));
        if constexpr (std::is_constructible_v<T, Engine&>) {
            created = std::make_shared<T>(*this);
        } else {
            created = std::make_shared<T>();
        }
    }
    T& service = *created;
    AddService(typeid(T), std::move(created));
    return service;
}

}  // namespace Platform::Engine
