// CollectionBuilder: the collection screen. The panel, the ball groups with their entries
// and their model copies (under "SphereModelObjList"), and the pages of the step skins and
// scenes, which CollectionListsBuilder fills.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace CollectionBuilder {

// tipImage: the start screen's badge on its collection button.
void Build(engine::Scene& scene, engine::GameObject* tipImage);

}  // namespace CollectionBuilder
