#pragma once

namespace Platform::Sequence {

// A playing node advances its local time and is evaluated; a paused one is not.
enum class PlayState { Paused, Playing };

}  // namespace Platform::Sequence
