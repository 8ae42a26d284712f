#pragma once
// CommandBufferPool: process-wide reuse of command buffers. Get hands out a
// cleared buffer (named or not); Release takes it back. Releasing a buffer
// the pool does not count as outstanding (twice, or one it never gave) throws
// std::logic_error. OutstandingCount() is what was taken and not returned.
// Thread-safe.

#include <memory>
#include <string>

#include "Platform/Render/CommandBuffer.h"

namespace Platform::Render {

class CommandBufferPool {
public:
    static std::shared_ptr<CommandBuffer> Get();
    static std::shared_ptr<CommandBuffer> Get(std::string name);
    static void Release(const std::shared_ptr<CommandBuffer>& buffer);
    static int OutstandingCount();
};

}  // namespace Platform::Render
