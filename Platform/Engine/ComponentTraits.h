#pragma once
// ComponentTraits: rules a component type declares about the object it sits on.
// Declare them as members of the component class:
//
//   class AdditionalDirector : public Component {
//   public:
//       using RequiredComponents = RequireComponents<SequenceDirector>; // added first when missing
//       static constexpr bool OnePerObject = true;                        // a second one is refused
//       ...
//   };
//
// Required components: adding the type (AddComponent<T>, AddComponent by
// registered name, a scene file) first adds each required component the object
// does not have yet, so it exists, and is awake, before the requiring
// component wakes. In a scene file a required component that the object lists
// anyway (in any position) is used as it is; only missing ones are added, with
// default fields.
//
// A required component stays while a component needs it: destroying it
// (Destroy or DestroyImmediate) while the object has no other of its type is
// refused with the error line
// "[Engine] cannot destroy <Required> on '<object>': <Requiring> requires it",
// and both stay. Destroying the requiring component first, or the whole
// object, works as usual.
//
// One per object: adding the type to an object that already has one (of the
// type or a type derived from it) is refused with the error line
// "[Engine] cannot add <Type> to '<object>': only one is allowed per object".
// AddComponent then throws DuplicateComponentError; a scene file skips that
// entry and loads the rest.
//
// The traits reach the engine through the concrete type: AddComponent<T>,
// TypeRegistry::RegisterComponent<T> and ENGINE_REGISTER_COMPONENT read them;
// a factory registered without its type has none.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Engine/ComponentHooks.h"

namespace Platform::Engine {

class Component;
class GameObject;

template <class... Required>
struct RequireComponents {};

struct ComponentTraits {
    struct Requirement {
        std::string typeName;
        // The object's component of the required type (or derived), if any.
        Component* (*find)(const GameObject& object) = nullptr;
        std::unique_ptr<Component> (*create)() = nullptr;
        ComponentHooks hooks;
        const ComponentTraits* traits = nullptr;  // the required type's own
        // True for a component of the required type (or derived).
        bool (*matches)(const Component& component) = nullptr;
    };

    std::vector<Requirement> required;
    bool onePerObject = false;
    // The object's component of this type (or derived), for the one-per-object test.
    Component* (*existing)(const GameObject& object) = nullptr;

    bool Empty() const { return required.empty() && !onePerObject; }
};

namespace Detail {

// The traits of T, made once per type (defined in GameObject.h, which it needs complete).
template <class T>
const ComponentTraits& TraitsOf();

}  // namespace Detail
}  // namespace Platform::Engine
