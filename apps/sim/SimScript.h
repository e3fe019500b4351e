// Timed input for the simulator: one event a line, "<frame> key <Name>" (the key goes down
// on that frame and up on the next). Blank lines and lines starting with '#' are skipped.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/input/Input.h"

class SimScript {
public:
    // Nothing, with `error` naming the line, when the text has a line it does not understand.
    static std::optional<SimScript> Parse(const std::string& text, std::string& error);

    // The input of one frame (frames count from 1).
    void Fill(long long frame, engine::InputFrame& input) const;

private:
    std::multimap<long long, engine::KeyCode> keyDown;
};
