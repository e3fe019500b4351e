// AttendanceSheetItemList: the seven day cells of the sign-in calendar ("Item (0)" to
// "Item (6)" under the calendar's "Bg"), and the hand-out of a due sign-in's reward when the
// calendar opens (Init):
//
//   - all four mystery balls (group 1 of the collection) owned: the calendar closes at once,
//     nothing is given and the day is not recorded;
//   - after the first week: 31 chances in 100 (a draw of 0 to 99 that comes out 30 or less)
//     of a mystery ball, which records the day; then the calendar closes. A failed draw
//     records nothing, so the sign-in stays due for the next launch;
//   - in the first week: every day up to today is marked and today's mark pulses; a mystery
//     day gives its ball; a gem day with the gems video loaded opens the reward card (which
//     credits the gems and records the day, and can double them by the video); without the
//     video the gems are credited at once with the bar's gem effect. The calendar stays open.
//
// A mystery ball is drawn uniformly among the four until one that is not owned comes up; the
// profile's Sign grants it, shows it and makes it the playing ball.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class AttendanceSheetItem;

class AttendanceSheetItemList : public engine::Component {
public:
    BALLHOP_COMPONENT(AttendanceSheetItemList)

    static constexpr int kDays = 7;
    static constexpr int kMysteryGroup = 1;  // the collection's group of sign-in balls
    static constexpr int kMysteryBalls = 4;  // its balls, sub ids 0 to 3
    // After the first week: a draw of 0 to 99 at most this gives a ball (31 in 100).
    static constexpr int kLaterWeeksBallRoll = 30;

    std::vector<AttendanceSheetItem*> attendanceSheetList;

    void Init();

    void Awake() override;

private:
    void GiveMysteryBall();
};
