// Unlocks: what wins each step skin and each scene theme, one table per kind, indexed by id.
// The collection screens show these conditions and the grants in play read the same rows:
// an entry is won by a best score or by a number of challenge levels cleared, or bought for
// gems. The first entry of each kind is owned from the start and never granted.
//
// The rows rise in both score and levels, so a grant walks them in id order and stops at the
// first one not reached yet.
#pragma once

#include <cstddef>
#include <span>

struct UnlockCondition {
    int score;  // best score that wins it
    int level;  // challenge levels cleared that win it
    int coin;   // its price in gems
};

inline constexpr UnlockCondition kStepSkinUnlocks[] = {
    {0, 0, 0}, {200, 5, 500}, {500, 10, 1000}, {1000, 20, 2000}, {2000, 30, 3000}, {3000, 50, 5000},
};
inline constexpr UnlockCondition kSceneUnlocks[] = {{0, 0, 0}, {1000, 10, 2000}, {3000, 30, 5000}};

enum class UnlockBy { Score, Levels };

// Calls grant(id) for every entry after the first that `reached` wins, in id order.
template <class Grant>
void ForEachWon(std::span<const UnlockCondition> table, UnlockBy by, int reached, Grant&& grant) {
    for (std::size_t id = 1; id < table.size(); ++id) {
        const UnlockCondition& row = table[id];
        if (reached < (by == UnlockBy::Score ? row.score : row.level)) break;
        grant(static_cast<int>(id));
    }
}
