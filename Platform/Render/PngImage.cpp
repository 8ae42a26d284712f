/*
 * Converts textures to PNG bytes and back through an RGBA byte buffer, flipping rows both ways
 * because row 0 is the bottom of a texture but the top of a PNG. WritePng encodes fully in memory
 * before it touches the file, so an encoding error leaves the disk alone. ReadPng loads the whole
 * file first and then decodes it in libpng's two steps, begin and finish.
 */
#include "Platform/Render/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <png.h>

#include "Platform/Storage/AtomicFile.h"

namespace Platform::Render {

// libpng's simplified API reports errors through the image record, so no
// error jump ever crosses C++ frames.
namespace {
// Clamps, then rounds to the nearest step: 0.5 gives 127.5 and so 128, and 1.7 gives 255. Values
// outside 0..1 are lost.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// libpng needs the record zeroed and its version set before use.
png_image RgbaImage(int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return image;
}
}  // namespace

std::string EncodePng(const Texture& texture) {
    const int width = texture.width();
    const int height = texture.height();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // With height 4, y = 0 fills the last buffer row, 3.
        std::uint8_t* row = &rows[static_cast<std::size_t>(height - 1 - y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const glm::vec4 c = texture.GetPixel(x, y);
            row[x * 4 + 0] = ToByte(c.r);
            row[x * 4 + 1] = ToByte(c.g);
            row[x * 4 + 2] = ToByte(c.b);
            row[x * 4 + 3] = ToByte(c.a);
        }
    }
    png_image image = RgbaImage(width, height);
    png_alloc_size_t size = 0;
    // A null buffer makes libpng only report the byte count in size; the second call writes into a
    // string of that length.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr)) {
        throw PngError(std::string("PNG encoding failed: ") + image.message);
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows.data(), 0, nullptr)) {
        throw PngError(std::string("PNG encoding failed: ") + image.message);
    }
    out.resize(size);
    return out;
}

void WritePng(const Texture& texture, const std::filesystem::path& path) {
    // An image is for others to look at: the usual mode, not the private one.
    Storage::AtomicFile::Write(path, EncodePng(texture), Storage::AtomicFile::Access::Usual);
}

Texture ReadPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw PngError("cannot open " + path.string());
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw PngError(path.string() + " is not a readable PNG: " + image.message);
    }
    // Set between begin and finish, this asks libpng to convert whatever the PNG holds to RGBA
    // bytes; PNG_IMAGE_SIZE below depends on it.
    image.format = PNG_FORMAT_RGBA;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) {
        // Frees the decoder state; the message lives in the record itself and can still be read.
        png_image_free(&image);
        throw PngError(path.string() + " is not a readable PNG: " + image.message);
    }
    Texture texture(width, height, TextureFormat::ARGB32, path.filename().string());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &rows[static_cast<std::size_t>(height - 1 - y) * width * 4];
        for (int x = 0; x < width; ++x) {
            texture.SetPixel(x, y, glm::vec4(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]) / 255.0f);
        }
    }
    return texture;
}

}  // namespace Platform::Render
