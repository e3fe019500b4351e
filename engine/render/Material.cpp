/*
 * Looks up shader properties by exact name in three separate unsorted lists, one each for floats,
 * colours and textures. A setter overwrites the entry it finds or appends a new one; a getter
 * returns the stored value or a fallback and never adds an entry. "_Color" and "_MainTex" are
 * tested before any list is searched and live in the public color and mainTexture fields, so
 * assigning the field and setting the property have the same effect.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {
namespace {

// Linear search. List deduces as const in the getters, so one helper gives them a read-only
// iterator and the setters a writable one.
template <class List>
auto FindProperty(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}

}  // namespace

void Material::SetFloat(std::string_view property, float value) {
    auto it = FindProperty(floats_, property);
    if (it != floats_.end()) {
        it->value = value;
    } else {
        floats_.push_back({std::string(property), value});
    }
}

float Material::GetFloat(std::string_view property) const {
    auto it = FindProperty(floats_, property);
    return it != floats_.end() ? it->value : 0.0f;
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == "_Color") {
        color = value;
        return;
    }
    auto it = FindProperty(colors_, property);
    if (it != colors_.end()) {
        it->value = value;
    } else {
        colors_.push_back({std::string(property), value});
    }
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    auto it = FindProperty(colors_, property);
    return it != colors_.end() ? it->value : Color::white();
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
    if (property == "_MainTex") {
        mainTexture = std::move(texture);
        return;
    }
    auto it = FindProperty(textures_, property);
    if (it != textures_.end()) {
        it->value = std::move(texture);
    } else {
        textures_.push_back({std::string(property), std::move(texture)});
    }
}

TexturePtr Material::GetTexture(std::string_view property) const {
    if (property == "_MainTex") return mainTexture;
    auto it = FindProperty(textures_, property);
    return it != textures_.end() ? it->value : nullptr;
}

// The two built-in names count even while mainTexture is empty, and so does a listed texture set
// to null.
bool Material::HasProperty(std::string_view property) const {
    if (property == "_Color" || property == "_MainTex") return true;
    return FindProperty(floats_, property) != floats_.end() ||
           FindProperty(colors_, property) != colors_.end() ||
           FindProperty(textures_, property) != textures_.end();
}

}  // namespace engine
