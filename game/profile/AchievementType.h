// The four kinds of achievement, one configuration document each. Each kind is judged against
// its own counter: the endless best score, the balls owned, the finished runs, the best combo
// of a run. Other values may reach the judge (it takes what callers hand it) and judge nothing.
#pragma once

enum class AchievementType { BestScore = 0, Collect = 1, GameOver = 2, Combo = 3 };
