// PlayerModelInfo: one ball of the catalogue, or one entry of the stored ownership text.
#pragma once

namespace engine {
class GameObject;
}
class EmojiCtrl;
class DestructionAnim;

class PlayerModelInfo {
public:
    int mainID = 0;  // group in the catalogue
    int subID = 0;   // position within the group
    int isGet = 0;   // 1 owned
    int coin = 0;    // price field of the record
    engine::GameObject* modelObj = nullptr;
    EmojiCtrl* emoji = nullptr;
    DestructionAnim* destructionAnim = nullptr;

    int MainID() const { return mainID; }
    int SubID() const { return subID; }
    int IsGet() const { return isGet; }
    void SetIsGet(int value) { isGet = value; }
    int Coin() const { return coin; }
    engine::GameObject* ModelObj() const { return modelObj; }
    EmojiCtrl* Emoji() const { return emoji; }
    DestructionAnim* DestructionEffect() const { return destructionAnim; }
};
