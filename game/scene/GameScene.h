// The scene "Game": every object the game's components find by name and path, built in the
// order the game relies on (the GameManager first, so that it is the first to hear the state
// each frame; the collection lists before the ownership stores that mark them).
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace GameScene {

inline constexpr std::string_view kName = "Game";

// The ball catalogue: balls per group.
inline constexpr int kGroupSizes[] = {9, 4, 9, 5};
inline constexpr int kStepSkins = 6;
inline constexpr int kPoolSize = 21;

void Build(engine::Scene& scene);
// Registers the builder with the scene manager under kName.
void Register();

}  // namespace GameScene
