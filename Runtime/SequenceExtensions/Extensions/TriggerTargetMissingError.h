#pragma once

#include <stdexcept>

namespace ZentFrame::Sequence::Extensions {

// A trigger whose exposed reference resolves to nothing when it fires: an
// authoring fault, raised before the record is marked, so it stays armed.
class TriggerTargetMissingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ZentFrame::Sequence::Extensions
