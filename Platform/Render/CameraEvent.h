#pragma once
// The pipeline's event at the start of each camera's rendering: a list of
// handlers, each a (target object, member function) pair. Adding the same
// pair twice keeps both, like a multicast delegate; Remove takes the last
// matching entry off. Handlers added or removed while the event runs take
// effect at its next call.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Render {

class Camera;
class ScriptableRenderContext;

class CameraEvent {
public:
    using Function = std::function<void(ScriptableRenderContext&, Camera&)>;

    template <class T>
    void Add(T& target, void (T::*method)(ScriptableRenderContext&, Camera&)) {
        entries_.push_back({&target, MethodKey(method), [&target, method](ScriptableRenderContext& c, Camera& cam) {
                                (target.*method)(c, cam);
                            }});
    }
    template <class T>
    void Remove(T& target, void (T::*method)(ScriptableRenderContext&, Camera&)) {
        const std::string key = MethodKey(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->target == &target && it->method == key) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    template <class T>
    bool Contains(const T& target, void (T::*method)(ScriptableRenderContext&, Camera&)) const {
        const std::string key = MethodKey(method);
        for (const auto& entry : entries_) {
            if (entry.target == &target && entry.method == key) return true;
        }
        return false;
    }
    std::size_t Count() const { return entries_.size(); }

    void Invoke(ScriptableRenderContext& context, Camera& camera) const {
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) entry.function(context, camera);
    }

private:
    struct Entry {
        const void* target;
        std::string method;  // the member pointer's bytes: equal for the same method
        Function function;
    };
    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof method, '\0');
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }

    std::vector<Entry> entries_;
};

}  // namespace Platform::Render
