#pragma once
// Marker of data assets that the editor's tools may create in one step. A
// class carries it by deriving from it; nothing reads it at run time.

namespace ZentFrame::Common::Attributes {

struct FastCreate {};

}  // namespace ZentFrame::Common::Attributes
