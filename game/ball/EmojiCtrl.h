// EmojiCtrl: the cartoon face of one ball model. For now it keeps which named face is set;
// the blend shapes of the eyes and the mouth, the decorations and the blinking come with the
// ball's looks.
#pragma once

#include "engine/core/Component.h"
#include "game/ball/emojiList.h"

class EmojiCtrl : public engine::Component {
public:
    BALLHOP_COMPONENT(EmojiCtrl)

    void ChangeEmoji(emojiList pattern) {
        face = pattern;
        strength = 0;
    }
    void ChangeEmoji(emojiList pattern, int value) {
        face = pattern;
        strength = pattern == emojiList::jingya ? value : 0;
    }
    emojiList Face() const { return face; }
    int Strength() const { return strength; }

private:
    emojiList face = emojiList::normal;
    int strength = 0;
};
