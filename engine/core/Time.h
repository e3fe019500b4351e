// The engine clock. The game advances in fixed ticks of 1/60 s on every platform; game code
// reads time only from here. `time` is the game time at the start of the current frame,
// counted from the frame number so that it does not drift.
#pragma once

#include <string>

namespace engine {

class Time {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    static float deltaTime() { return delta; }
    static double time() { return now; }
    static long long frameCount() { return frames; }

    // Called by the loop once per tick, before anything else of the frame.
    static void BeginFrame() {
        ++frames;
        delta = kFixedStep;
        now = static_cast<double>(frames) * static_cast<double>(kFixedStep);
    }
    // Back to zero: the simulator and tests start each run from a fresh clock.
    static void Reset() {
        frames = 0;
        now = 0;
        delta = kFixedStep;
    }

private:
    static inline float delta = kFixedStep;
    static inline double now = 0;
    static inline long long frames = 0;
};

// Application-level settings the game asks for (frame rate, screen sleep, quitting).
class Application {
public:
    static inline int targetFrameRate = -1;
    // The app's own folder for files that outlive the run (the shared screenshot goes there);
    // the desktop app sets the user's data folder, headless it is the working folder.
    static inline std::string persistentDataPath = ".";
    static bool quitRequested() { return quit; }
    static void Quit() { quit = true; }
    static void ResetQuit() { quit = false; }

private:
    static inline bool quit = false;
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static inline int sleepTimeout = SystemSetting;
    // The screen (or window) size in pixels; the phone's portrait reference by default.
    // Pointer positions and Camera::ScreenToWorldPoint use this space (origin bottom-left).
    static inline int width = 720;
    static inline int height = 1280;
};

}  // namespace engine
