// Templates: object factories by path ("SphereModel/0/Ball (3)"), the scene-object
// templates of the game. A template is registered once at start-up with a function that
// builds its objects under a parent (null for the scene root) in the current scene and
// returns the root; Instantiate calls it, so the new components are awoken as any created
// during play (or at EndBuild while a scene is being built). Registrations outlive scenes.
//
// Sprites and audio clips are registered by path the same way (SpriteRegistry,
// AudioClipRegistry) by the art and sound code, and found with Resources::LoadSprite and
// Resources::LoadAudioClip ("Sounds/Pop (6)").
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    // Registers (or replaces) the template at path.
    static void Register(std::string path, Builder build);
    static bool Has(std::string_view path);
    // Builds a copy in the current scene; null (with a log line) for an unknown path, when
    // there is no current scene, or when the builder returns nothing.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static void Clear();
};

class SpriteRegistry {
public:
    static void Register(std::string path, SpritePtr sprite);
    static SpritePtr Find(std::string_view path);  // null when absent (no log)
    static void Clear();
};

class AudioClipRegistry {
public:
    static void Register(std::string path, AudioClipPtr clip);
    static AudioClipPtr Find(std::string_view path);  // null when absent (no log)
    static void Clear();
};

}  // namespace engine
