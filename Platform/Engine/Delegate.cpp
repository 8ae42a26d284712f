#include "Platform/Engine/Delegate.h"

namespace Platform::Engine {
namespace {

// Only the address of this marker matters: it stands for "a callable's own identity".
struct CallableMarker {};

}  // namespace

MethodId MethodId::Unique() {
    static std::atomic<std::uint64_t> next{1};
    return Of(typeid(CallableMarker), next.fetch_add(1));
}

}  // namespace Platform::Engine
