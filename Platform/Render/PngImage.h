#pragma once
// PNG output and input of textures (8 bits per channel, RGBA), through libpng.
// Rows are written top row first, as image viewers expect; the texture's
// bottom-left origin is flipped accordingly. The file is replaced atomically:
// a failed write leaves any earlier file whole. Errors throw PngError.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Platform/Render/Texture.h"

namespace Platform::Render {

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string EncodePng(const Texture& texture);
void WritePng(const Texture& texture, const std::filesystem::path& path);
Texture ReadPng(const std::filesystem::path& path);

}  // namespace Platform::Render
