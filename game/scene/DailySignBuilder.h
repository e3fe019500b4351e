// DailySignBuilder: the layout of the daily sign-in calendar on the UI canvas (720 x 1280
// reference, y up): a dimmed backdrop, the calendar's card ("Bg", which carries the day cells'
// list) under a ribbon title, six day cells in two rows and the seventh, the week's big day,
// across the card, and the close button. Every object the panel and its cells find by path is
// made here, with the art of ArtUi and ArtSign.
#pragma once

namespace engine {
class Transform;
}

namespace DailySignBuilder {

// The week's rewards, day 1 first: gems, or 0 on the two mystery-ball days.
inline constexpr int kDayCoins[] = {30, 40, 0, 60, 80, 100, 0};
inline constexpr bool kDayMysteryBall[] = {false, false, true, false, false, false, true};

// The calendar's panel ("DailySignPanel") under the canvas.
void Build(engine::Transform* canvas);

}  // namespace DailySignBuilder
