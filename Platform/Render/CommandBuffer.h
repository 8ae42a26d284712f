#pragma once
// CommandBuffer: a list of render commands recorded now and executed, in
// order, when the buffer is submitted to a render context. Recording copies
// what a command needs: a blit takes a snapshot of its material's values, so
// changing the material between two blits gives each blit its own values.
// Targets are named by handle and resolved when the command runs.
//
// Buffers come from CommandBufferPool and go back to it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "Platform/Render/GlobalTextures.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/RenderTarget.h"
#include "Platform/Render/RenderTrace.h"
#include "Platform/Render/RowWorkers.h"

namespace Platform::Render {

// What executing commands acts on.
struct CommandContext {
    GlobalTextures& globals;
    RenderTrace& trace;
    RowWorkers* workers = nullptr;  // share large images' rows; none: the calling thread alone
};

class CommandBuffer {
public:
    using Action = std::function<std::string(CommandContext&)>;  // returns its trace line

    explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::size_t CommandCount() const { return commands_.size(); }
    void Clear() { commands_.clear(); }

    // Scaled copy without a material.
    void Blit(std::shared_ptr<RenderTarget> source, std::shared_ptr<RenderTarget> destination);
    // Through `pass` of `material` with its values as they are now.
    void Blit(std::shared_ptr<RenderTarget> source, std::shared_ptr<RenderTarget> destination, const Material& material,
              int pass);
    void SetGlobalTexture(int id, std::shared_ptr<RenderTarget> handle);
    // Fills the target with `backgroundColor` when `clearColor`; render targets here hold no
    // depth, so `clearDepth` only shows in the trace line, with the other flag and the colour.
    void ClearRenderTarget(std::shared_ptr<RenderTarget> target, bool clearDepth, bool clearColor,
                           glm::vec4 backgroundColor);
    void BeginSample(std::string name);
    void EndSample(std::string name);
    // A platform step that has no command of its own (a renderer's buffer swap).
    void Add(Action action) { commands_.push_back(std::move(action)); }

    void Execute(CommandContext& context) const;

private:
    std::string name_;
    std::vector<Action> commands_;
};

// "name WxH", or "name (no texture)".
std::string DescribeTarget(const RenderTarget& handle);

}  // namespace Platform::Render
