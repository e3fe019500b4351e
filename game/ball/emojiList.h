// The named faces of a ball.
#pragma once

enum class emojiList {
    normal = 0,
    jingya = 1,
    kaizuixiao = 2,
    Xjuezui = 3,
    Xkaikouxiao = 4,
    hengmei = 5,
    shiwang = 6,
    weixiao = 7,
    wanwanxiao = 8,
};
