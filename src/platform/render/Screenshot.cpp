// The one place that compiles the PNG writer.
#include "platform/render/Renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <vector>

namespace holdout {

// The PNG writer takes no buffer length, so an image with no area or with fewer bytes than its
// size and format need is refused before any read.
bool writePng(const std::string& path, const Texture2D& image) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < image.byteSize()) return false;
    if (image.format == TexelFormat::WhiteAlpha8) {
        // Expanded first, since the writer is told four bytes per texel.
        const std::vector<uint8_t> rgba = image.rgbaTexels();
        return stbi_write_png(path.c_str(), image.width, image.height, 4, rgba.data(), image.width * 4) != 0;
    }
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

} // namespace holdout
