// Resources: text documents (and, later, templates, sprites and sounds) loaded by path.
// LoadText("Configure/StageConfigure") reads "<root>/Configure/StageConfigure.json" (or
// ".txt", or the path as given) from the first root that has it. Roots are searched in the
// order they were added: the simulator's --resources folder goes first, so a test can
// replace one document and keep the rest.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;
class AudioClip;

class Resources {
public:
    static void ClearRoots();
    static void AddRoot(std::string folder);
    static const std::vector<std::string>& Roots();

    // The document's text, or nothing (with a log line) when no root has it. Paths that
    // climb out of a root ("..") or are absolute are refused.
    static std::optional<std::string> LoadText(std::string_view path);

    // Sprites and audio clips registered by path (engine/resources/Templates.h); null, with
    // a warning, when nothing is registered there.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
};

}  // namespace engine
