#pragma once

namespace Platform::Sequence {

// What a playing director does when its time reaches the asset's duration.
enum class DirectorWrapMode {
    Hold,  // stays at the end, still playing and evaluating
    Loop,  // goes on from the start
    None,  // stops: the graph is released and the time goes back to 0
};

}  // namespace Platform::Sequence
