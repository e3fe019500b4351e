// GameTimer: a frame-driven stopwatch. Screens use an `Add` timer to measure how long they
// stay open: StartTimer(0) when shown, SetTimer(frame time) every frame, StopTimer and
// GetTime when hidden. A `Minus` timer counts down and reports its end through GetTimerState.
#pragma once

enum class TimerType { Minus = 0, Add = 1 };

class GameTimer {
public:
    explicit GameTimer(TimerType type) : _timerType(type) {}

    void StartTimer(int timerValue);
    void StopTimer() { _isStartTimer = false; }
    // One frame's advance, only while running. A `Minus` timer ends on the first call that
    // finds it at or below zero, so it may end one frame below zero.
    void SetTimer(float value);
    // Advances regardless of running.
    void UpdateTimer(float value);
    int GetTime() const { return static_cast<int>(_timer); }  // truncated toward zero
    bool GetTimerState() const { return isEnd; }
    bool IsRunning() const { return _isStartTimer; }

private:
    float _timer = 0;
    bool _isStartTimer = false;
    bool isEnd = false;
    TimerType _timerType;
};
