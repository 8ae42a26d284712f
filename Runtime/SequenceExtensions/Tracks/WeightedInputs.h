#pragma once
// How the track mixers read their clips: the parameters on each input of the
// mixer node with that input's weight.

#include "Platform/Sequence/NodeHandle.h"

namespace ZentFrame::Sequence {

// The parameters of input `index`, or nullptr for an empty input or another kind.
template <class TBehaviour>
const TBehaviour* InputParameters(const Platform::Sequence::NodeHandle& node, int index) {
    const Platform::Sequence::NodeHandle input = node.GetInput(index);
    return input.IsValid() ? input.GetBehaviour<TBehaviour>() : nullptr;
}

// Calls add(parameters, weight) for every input that holds a TBehaviour, in
// input order; returns the total weight of those inputs (nothing normalised).
template <class TBehaviour, class Add>
float AddWeightedInputs(const Platform::Sequence::NodeHandle& node, Add add) {
    float totalWeight = 0.0f;
    const int inputs = node.InputCount();
    for (int i = 0; i < inputs; ++i) {
        const TBehaviour* parameters = InputParameters<TBehaviour>(node, i);
        if (!parameters) continue;
        const float weight = node.GetInputWeight(i);
        add(*parameters, weight);
        totalWeight += weight;
    }
    return totalWeight;
}

}  // namespace ZentFrame::Sequence
