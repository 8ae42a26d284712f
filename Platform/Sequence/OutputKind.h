#pragma once

namespace Platform::Sequence {

// Where a graph output's result goes: an animator's pose, or nowhere but the
// behaviours that run on the way.
enum class OutputKind { Script, Animation };

}  // namespace Platform::Sequence
