/*
 * Moves one float up or down by the time the caller passes in; only SetTimer checks for the end,
 * so UpdateTimer can carry a countdown below zero with isEnd unchanged.
 */
#include "game/flow/GameTimer.h"

void GameTimer::StartTimer(int timerValue) {
    _timer = static_cast<float>(timerValue);
    _isStartTimer = true;
    isEnd = false;
}

void GameTimer::SetTimer(float value) {
    if (!_isStartTimer) return;
    if (_timerType == TimerType::Add) {
        _timer += value;
        return;
    }
    if (_timer <= 0) {
        _isStartTimer = false;
        isEnd = true;
    } else {
        isEnd = false;
        _timer -= value;
    }
}

void GameTimer::UpdateTimer(float value) {
    if (_timerType == TimerType::Minus)
        _timer -= value;
    else
        _timer += value;
}
