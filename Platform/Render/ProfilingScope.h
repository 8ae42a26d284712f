#pragma once
// ProfilingSampler names a profiling section; ProfilingScope opens it on a
// command buffer and closes it when the scope ends, also by an exception.

#include <string>

#include "Platform/Render/CommandBuffer.h"

namespace Platform::Render {

class ProfilingSampler {
public:
    explicit ProfilingSampler(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class ProfilingScope {
public:
    ProfilingScope(CommandBuffer& buffer, const ProfilingSampler& sampler) : buffer_(buffer), name_(sampler.name()) {
        buffer_.BeginSample(name_);
    }
    ~ProfilingScope() { buffer_.EndSample(name_); }
    ProfilingScope(const ProfilingScope&) = delete;
    ProfilingScope& operator=(const ProfilingScope&) = delete;

private:
    CommandBuffer& buffer_;
    std::string name_;
};

}  // namespace Platform::Render
