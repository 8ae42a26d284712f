/*
 * Records each command as a closure that does its work and returns one line describing it; Execute
 * runs the closures in order and puts those lines in the trace. Handles are captured as shared
 * pointers, which keeps them alive while recorded, but their textures are looked up only at
 * execution. A swap or reallocation between recording and execution is therefore seen by the
 * command. Blits and clears whose target has no texture do no pixel work and mark their line
 * "skipped".
 */
#include "Platform/Render/CommandBuffer.h"

#include <sstream>

#include "Platform/Render/Blit.h"
#include "Platform/Render/PropertyId.h"

namespace Platform::Render {

std::string DescribeTarget(const RenderTarget& handle) {
    if (!handle.HasTexture()) return handle.name() + " (no texture)";
    return handle.name() + " " + std::to_string(handle.rt()->width()) + "x" + std::to_string(handle.rt()->height());
}

namespace {
std::string BlitLine(const RenderTarget& source, const RenderTarget& destination) {
    return "Blit " + DescribeTarget(source) + " -> " + DescribeTarget(destination);
}
}  // namespace

// Both handles must be non-null, because the trace line dereferences them before any texture test.
void CommandBuffer::Blit(std::shared_ptr<RenderTarget> source, std::shared_ptr<RenderTarget> destination) {
    commands_.push_back([source, destination](CommandContext& context) {
        std::string line = BlitLine(*source, *destination);
        if (source->HasTexture() && destination->HasTexture()) {
            BlitTexture(*source->rt(), *destination->rt(), context.workers);
        } else {
            line += " skipped";
        }
        return line;
    });
}

void CommandBuffer::Blit(std::shared_ptr<RenderTarget> source, std::shared_ptr<RenderTarget> destination,
                         const Material& material, int pass) {
    // The material's values are fixed here, but the global textures are read at execution, so a
    // SetGlobalTexture that runs earlier affects this blit.
    commands_.push_back([source, destination, shader = material.shader(), values = material.values(),
                         pass](CommandContext& context) {
        std::string line = BlitLine(*source, *destination) + " " + shader->name() + " pass " + std::to_string(pass);
        if (source->HasTexture() && destination->HasTexture()) {
            BlitTexture(*source->rt(), *destination->rt(), *shader, pass, values, context.globals, context.workers);
        } else {
            line += " skipped";
        }
        return line;
    });
}

// Unlike the blits, this accepts an empty handle: it is passed on to the table and traced as
// "none".
void CommandBuffer::SetGlobalTexture(int id, std::shared_ptr<RenderTarget> handle) {
    commands_.push_back([id, handle](CommandContext& context) {
        context.globals.Set(id, handle);
        return "SetGlobalTexture " + PropertyName(id) + " " + (handle ? DescribeTarget(*handle) : "none");
    });
}

void CommandBuffer::ClearRenderTarget(std::shared_ptr<RenderTarget> target, bool clearDepth, bool clearColor,
                                      glm::vec4 backgroundColor) {
    commands_.push_back([target, clearDepth, clearColor, backgroundColor](CommandContext& context) {
        std::ostringstream line;
        line << "ClearRenderTarget " << DescribeTarget(*target) << " depth " << (clearDepth ? "yes" : "no")
             << " color " << (clearColor ? "yes" : "no") << " (" << backgroundColor.r << ", " << backgroundColor.g
             << ", " << backgroundColor.b << ", " << backgroundColor.a << ")";
        // A target without a texture is reported as skipped even when clearColor is false. With a
        // texture and no clearColor, nothing is filled and the line carries no mark.
        if (!target->HasTexture()) {
            line << " skipped";
        } else if (clearColor) {
            target->rt()->Fill(backgroundColor, context.workers);
        }
        return line.str();
    });
}

// Samples leave only their trace line; nothing here checks that a begin has its matching end.
void CommandBuffer::BeginSample(std::string name) {
    commands_.push_back([name = std::move(name)](CommandContext&) { return "BeginSample " + name; });
}

void CommandBuffer::EndSample(std::string name) {
    commands_.push_back([name = std::move(name)](CommandContext&) { return "EndSample " + name; });
}

// The commands stay recorded, so executing again repeats them until Clear is called. A command's
// line is added after it has run, so one that throws leaves no line.
void CommandBuffer::Execute(CommandContext& context) const {
    for (const Action& command : commands_) context.trace.Add(command(context));
}

}  // namespace Platform::Render
