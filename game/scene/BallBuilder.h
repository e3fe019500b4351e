// BallBuilder: the ball's part of the scene "Game".
//
// Under the player's root "Player" (which carries PlayerInfo and already has "Sphere",
// "Sphere/Model" and "Sphere/Model/Camera3"): the ball's SphereAnim, its bounce animator
// (one clip of one second at speed 1 that touches down at its end and then calls the landing
// events), its sphere collider, and the rotation animator of "Model" with the five rotation
// states. Besides: the "AudioManager" with the game's sound clips, the "ADManager", the four
// panels a death or a level clear leads to (when the scene has none yet) and the registry
// component of "SphereModelObjList".
//
// RegisterTemplates() registers the ball templates "SphereModel/(g)/(i)" (groups of 9, 4, 9
// and 5 balls, GameScene::kGroupSizes): each a root with its EmojiCtrl and DestructionAnim,
// its body in the first child and the face parts in the body's first child, plus the broken
// ball "SphereRemains/(g)/(i)" that the DestructionAnim copies at death. It must run before
// anything instantiates a ball; Build runs it too.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace BallBuilder {

inline constexpr const char* kBounceState = "SphereJump";
inline constexpr float kBallRadius = 0.5f;
inline constexpr float kBounceHeight = 1.5f;
// Blend shapes of the face meshes: eyes 0, 1, 2 and 4 (shut), mouth 0 to 4.
inline constexpr int kEyeShapes = 5;
inline constexpr int kMouthShapes = 5;
inline constexpr int kRemainsPieces = 6;

std::string ModelPath(int group, int ball);    // "SphereModel/(g)/(i)"
std::string RemainsPath(int group, int ball);  // "SphereRemains/(g)/(i)"

void RegisterTemplates();
// The sound clips the game plays by name, under "Sounds/", where none is registered yet.
void RegisterSounds();
void Build(engine::Scene& scene, engine::GameObject* player);

}  // namespace BallBuilder
