// Material: what a renderer draws its mesh with: a shader name, the main colour and main
// texture, and named float, colour and texture properties that the shaders read ("_Power",
// "_SpeedX"). "_Color" and "_MainTex" are the main colour and texture under their property
// names. Setting a property that exists changes it in place (no allocation); a new name
// adds it. Reading a property that was never set gives 0, white or no texture.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string name;
    std::string shader = "Standard";
    Color color = Color::white();
    TexturePtr mainTexture;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, TexturePtr texture);
    TexturePtr GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };
    std::vector<Property<float>> floats_;
    std::vector<Property<Color>> colors_;
    std::vector<Property<TexturePtr>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
