#pragma once
// The values a material hands to its shader: vectors, floats and textures by
// property id. A plain value: copying it is how a blit snapshots its
// material at the moment it is recorded.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "Platform/Render/Texture.h"

namespace Platform::Render {

class MaterialValues {
public:
    void SetVector(int id, glm::vec4 value) { Put(vectors_, id, value); }
    void SetFloat(int id, float value) { Put(floats_, id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { Put(textures_, id, std::move(texture)); }

    std::optional<glm::vec4> FindVector(int id) const { return Find(vectors_, id); }
    std::optional<float> FindFloat(int id) const { return Find(floats_, id); }
    // nullptr when unset or set to none.
    const Texture* FindTexture(int id) const {
        for (const auto& [key, texture] : textures_) {
            if (key == id) return texture.get();
        }
        return nullptr;
    }
    bool HasTexture(int id) const {
        for (const auto& entry : textures_) {
            if (entry.first == id) return true;
        }
        return false;
    }

private:
    // A handful of entries each: a flat list beats a map here.
    template <class V>
    static void Put(std::vector<std::pair<int, V>>& list, int id, V value) {
        for (auto& entry : list) {
            if (entry.first == id) {
                entry.second = std::move(value);
                return;
            }
        }
        list.emplace_back(id, std::move(value));
    }
    template <class V>
    static std::optional<V> Find(const std::vector<std::pair<int, V>>& list, int id) {
        for (const auto& entry : list) {
            if (entry.first == id) return entry.second;
        }
        return std::nullopt;
    }

    std::vector<std::pair<int, glm::vec4>> vectors_;
    std::vector<std::pair<int, float>> floats_;
    std::vector<std::pair<int, std::shared_ptr<Texture>>> textures_;
};

}  // namespace Platform::Render
