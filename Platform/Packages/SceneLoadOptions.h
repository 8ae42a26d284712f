#pragma once
// The finer settings of a scene load from a package. Local physics scenes and
// suspended loads do not exist in this engine: asking for either fails the load
// with a clear error.

namespace Platform::Packages {

struct SceneLoadOptions {
    bool localPhysics = false;
    bool suspendLoad = false;
    int priority = 0;  // accepted; loads run in the order asked
};

}  // namespace Platform::Packages
