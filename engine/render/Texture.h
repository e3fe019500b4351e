// Texture: a shared image resource, known to the game by identity. Materials and step skins
// hold textures through std::shared_ptr; the renderer gives a texture its pixels and uploads
// them, so game code that only chooses between textures never touches the image itself.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

class Texture {
public:
    Texture() = default;
    explicit Texture(std::string name_) : name(std::move(name_)) {}

    // The name the art generator gives the texture; for logs and scene dumps.
    std::string name;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
