// EmojiCtrl: the cartoon face of one ball model (and of each collection icon).
//
// The face is two meshes with blend shapes, the eyes ("jichubiaoqing") and the mouth
// ("jichu-zui"), plus four decorations that are shown or hidden: the blush ("hongyun"), two
// tears ("yanlei01", "yanlei02") and the pouting lips ("zui"). They sit in the first child's
// first child of the component's object and are found on the first face change or the first
// blink (InitDate). Weights run from 0 to 100 (full); eye shape 4 shuts the eyes.
//
// Every face change first clears the shapes the previous face set (ResetFace) and hides the
// decorations (ResetEmoji), then sets its own shapes from the table in ChangeEmoji. The blink
// routine "TinkleCtrl" shuts the eyes for 0.2 s every 0.3 to 0.7 s while the face has round
// open eyes (isCircleEye); Init() restarts it. A model without face parts (a plain
// placeholder) keeps working: the missing parts are skipped.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/ball/emojiList.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace engine

class EmojiCtrl : public engine::Component {
public:
    BALLHOP_COMPONENT(EmojiCtrl)

    // Names of the face parts.
    static constexpr const char* kEyeName = "jichubiaoqing";
    static constexpr const char* kMouthName = "jichu-zui";
    static constexpr const char* kBlushName = "hongyun";
    static constexpr const char* kTear1Name = "yanlei01";
    static constexpr const char* kTear2Name = "yanlei02";
    static constexpr const char* kLipsName = "zui";
    static constexpr int kBlinkEyeShape = 4;

    engine::SkinnedMeshRenderer* emojiEye = nullptr;
    engine::SkinnedMeshRenderer* emojiMouth = nullptr;
    engine::GameObject* hongyun = nullptr;
    engine::GameObject* yanlei01 = nullptr;
    engine::GameObject* yanlei02 = nullptr;
    engine::GameObject* duzui = nullptr;
    std::vector<engine::GameObject*> emojiObject;
    float tinkleTime = 0;  // seconds the eyes stay shut in a blink; 0.2 after set-up
    int prevEyeIndex = 0;
    int prevMouthIndex = 0;
    int defaultMouthIndex = 0;  // 4 after set-up
    bool isCircleEye = true;
    bool isInit = false;

    // Restarts the blink routine.
    void Init();
    void ChangeEmoji(emojiList pattern);
    // A face with a strength; only jingya has one (mouth shape 2, not clamped).
    void ChangeEmoji(emojiList pattern, int value);
    // The pout (mouth shape 0) at strength `value`.
    void SetJueZui(float value);
    void ResetFace();
    void ResetEmoji();
    void InitDate();
    void AddEmojiObjToList();
    void ChangeDefaultMouth(int index) { defaultMouthIndex = index; }

    engine::Routine TinkleCtrl();

private:
    void SetEye(int index, float weight);
    void SetMouth(int index, float weight);
};
