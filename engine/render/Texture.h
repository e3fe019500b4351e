// Texture: a shared image resource, known to the game by identity. Materials and step skins
// hold textures through std::shared_ptr; the renderer gives a texture its pixels and uploads
// them, so game code that only chooses between textures never touches the image itself. The
// pixels are shared and read-only once made.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/TextureData.h"

namespace engine {

class Texture {
public:
    Texture() = default;
    explicit Texture(std::string name_) : name(std::move(name_)) {}
    Texture(std::string name_, std::shared_ptr<const TextureData> data_)
        : name(std::move(name_)), data(std::move(data_)) {}

    // The name the art generator gives the texture; for logs and scene dumps.
    std::string name;
    // The pixels; empty for a texture that has none yet.
    std::shared_ptr<const TextureData> data;

    // Keeps the size and lets the pixels go: `data` becomes a picture of the same width and
    // height without pixels (TextureData::IsReleased). A window renderer does this once the
    // picture is on the GPU, so it is not held twice; nothing that reads pixels may come
    // after.
    void ReleasePixels() {
        if (!data || data->pixels.empty()) return;
        auto sized = std::make_shared<TextureData>();
        sized->width = data->width;
        sized->height = data->height;
        data = std::move(sized);
    }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
