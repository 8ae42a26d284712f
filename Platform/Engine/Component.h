#pragma once
// Component: behaviour attached to a GameObject. The engine calls the hooks:
//
//   Awake        once, synchronously inside AddComponent (for scene objects: after
//                every object of the scene exists and got its fields)
//   OnEnable     when it becomes enabled and its object active in the hierarchy
//   Start        once, at the start of the first frame after it was first enabled,
//                before its first Update
//   Update       every frame (after Start)                       } only called for types
//   LateUpdate   every frame, after routines and sequence stages } that override them
//   OnDisable    when it stops being enabled and active (also before OnDestroy)
//   OnDestroy    once, when destroyed (if it ever woke)
//
// Within one phase, components run in the order they joined it: the order of
// their Start; one that is disabled and enabled again joins at the end (after
// the current phase, if that is under way).
//
// In edit mode (Engine::IsPlaying() false) only components whose RunInEditMode()
// is true get hooks; the others wake and enable when play mode starts.
// An exception escaping a hook is logged as an error; the frame goes on.
//
// Routines: StartRoutine runs a Routine at once up to its first suspension and
// returns its handle. StopAllRoutines ends every routine of this component,
// nested ones included; called from inside one of them, that routine's frames
// are torn down at its next suspension, never while it executes. Routines of
// other components that this one awaits go on. Disabling or destroying the
// component stops its routines. A component that is not active and enabled
// cannot start routines (error line, the handle is done at once).
//
// Methods by name: RegisterMethod("Name", fn) makes fn reachable by
// Invoke("Name", seconds) (on the game clock; fires in the routine phase of the
// first frame whose time reaches the target, never in the frame that scheduled
// it; it fires whether or not the component is enabled and is dropped when the
// component is destroyed) and by SendMessage (see SendMessage.h), which passes
// its text argument; Invoke passes "".

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Engine/ComponentHooks.h"
#include "Platform/Engine/ComponentTraits.h"
#include "Platform/Engine/Object.h"
#include "Platform/Engine/Routine.h"
#include "Platform/Engine/RoutineHandle.h"

namespace Platform::Engine {

class GameObject;
class SceneLoadContext;
class Transform;

namespace Detail {
struct RoutineTask;
struct InvokeEntry;
class RoutineScheduler;
}  // namespace Detail

class Component : public Object {
public:
    using Method = std::function<void(const std::string&)>;

    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // The transform of this component's object.
    Transform& transform() const;

    // A component's name is its object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    // The registered type name, or the class name for AddComponent<T>.
    const std::string& TypeName() const { return typeName_; }
    // The traits its type declared (ComponentTraits.h); nullptr for none.
    const ComponentTraits* Traits() const { return traits_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual bool RunInEditMode() const { return false; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Sets fields from a scene file. References to other objects or components
    // resolve through the context (all objects of the scene exist by then).
    virtual void Deserialize(const nlohmann::json& fields, SceneLoadContext& context);

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Routines of this component that have not ended.
    int RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

    void RegisterMethod(std::string name, Method method);
    bool HasMethod(std::string_view name) const;
    // Calls the registered method now; false when none has that name.
    bool CallMethod(std::string_view name, const std::string& argument);

    void Invoke(std::string_view method, double seconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    template <class T>
    T* GetComponent() const;

protected:
    Component();

private:
    friend class SceneManager;
    friend class GameObject;
    friend struct Detail::EngineState;
    friend class Detail::RoutineScheduler;
    friend struct Detail::RoutineTask;

    bool ShouldBeEnabled() const;
    void SyncEnabledState();
    void AddToFrameLists();
    void RemoveFromFrameLists();
    void DropInvokes();

    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    ComponentHooks hooks_;
    const ComponentTraits* traits_ = nullptr;  // nullptr: none declared
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable delivered and OnDisable not yet
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroying_ = false;
    std::ptrdiff_t updateIndex_ = -1;
    std::ptrdiff_t lateUpdateIndex_ = -1;
    std::vector<Detail::RoutineTask*> routines_;
    std::vector<std::shared_ptr<Detail::InvokeEntry>> invokes_;
    std::vector<std::pair<std::string, Method>> methods_;
};

}  // namespace Platform::Engine

#include "Platform/Engine/GameObject.h"  // the templates above need GameObject complete
