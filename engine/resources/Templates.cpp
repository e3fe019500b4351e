// Registries of object templates, sprites and audio clips by path. They live for the whole
// program (registered at start-up, used by every scene); tests clear them.
#include "engine/resources/Templates.h"

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

template <class T>
using Registry = std::map<std::string, T, std::less<>>;

Registry<Templates::Builder>& TemplateMap() {
    static Registry<Templates::Builder> map;
    return map;
}
Registry<SpritePtr>& SpriteMap() {
    static Registry<SpritePtr> map;
    return map;
}
Registry<AudioClipPtr>& ClipMap() {
    static Registry<AudioClipPtr> map;
    return map;
}

template <class T>
T FindIn(const Registry<T>& map, std::string_view path) {
    auto it = map.find(path);
    return it == map.end() ? T{} : it->second;
}

// A template that (by mistake) instantiates itself would recurse for ever.
constexpr int kMaxNesting = 32;
int nesting = 0;

}  // namespace

void Templates::Register(std::string path, Builder build) {
    TemplateMap()[std::move(path)] = std::move(build);
}

bool Templates::Has(std::string_view path) {
    return TemplateMap().find(path) != TemplateMap().end();
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    auto it = TemplateMap().find(path);
    if (it == TemplateMap().end() || !it->second) {
        Log::Error("no template at '" + std::string(path) + "'");
        return nullptr;
    }
    if (!Scene::Current()) {
        Log::Error("template '" + std::string(path) + "' instantiated without a scene");
        return nullptr;
    }
    if (nesting >= kMaxNesting) {
        Log::Error("template '" + std::string(path) + "' nests too deep");
        return nullptr;
    }
    // Copied: a builder may register templates, which must not pull it from under itself.
    const Builder build = it->second;
    ++nesting;
    GameObject* root = build(parent);
    --nesting;
    // Reported once, by the outermost template, not again at every level of a nesting.
    if (!root && nesting == 0) Log::Error("template '" + std::string(path) + "' built nothing");
    return root;
}

void Templates::Clear() {
    TemplateMap().clear();
}

void SpriteRegistry::Register(std::string path, SpritePtr sprite) {
    SpriteMap()[std::move(path)] = std::move(sprite);
}
SpritePtr SpriteRegistry::Find(std::string_view path) {
    return FindIn(SpriteMap(), path);
}
void SpriteRegistry::Clear() {
    SpriteMap().clear();
}

void AudioClipRegistry::Register(std::string path, AudioClipPtr clip) {
    ClipMap()[std::move(path)] = std::move(clip);
}
AudioClipPtr AudioClipRegistry::Find(std::string_view path) {
    return FindIn(ClipMap(), path);
}
void AudioClipRegistry::Clear() {
    ClipMap().clear();
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    SpritePtr sprite = SpriteRegistry::Find(path);
    if (!sprite) Log::Warning("no sprite at '" + std::string(path) + "'");
    return sprite;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    AudioClipPtr clip = AudioClipRegistry::Find(path);
    if (!clip) Log::Warning("no audio clip at '" + std::string(path) + "'");
    return clip;
}

}  // namespace engine
