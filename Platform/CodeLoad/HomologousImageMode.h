#pragma once
// How a supplementary metadata image relates to the precompiled support module it
// describes. Consistent: the image describes exactly that module; SuperSet: the image
// may describe more than the module holds (the game build's view of it). The loader
// records the mode with the image; both are accepted.

namespace Platform::CodeLoad {

enum class HomologousImageMode { Consistent = 0, SuperSet = 1 };

}  // namespace Platform::CodeLoad
