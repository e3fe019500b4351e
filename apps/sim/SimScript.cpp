#include "SimScript.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/core/Time.h"

namespace {

// A number with nothing after it, within [0, max].
bool ParseCoordinate(const std::string& word, float max, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(word.c_str(), &end);
    if (errno != 0 || end != word.c_str() + word.size() || !(v >= 0 && v <= max)) return false;
    out = static_cast<float>(v);
    return true;
}

std::string At(int lineNo) {
    return "line " + std::to_string(lineNo) + ": ";
}

}  // namespace

engine::Vector2 SimScript::ToScreen(float x, float y) {
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    return {x * w / kWidth, (kHeight - y) * h / kHeight};
}

std::optional<SimScript> SimScript::Parse(const std::string& text, std::string& error) {
    SimScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // The finger's events with their lines, checked in frame order once all are read (lines
    // of one frame keep their order).
    std::multimap<long long, std::pair<int, TouchEvent>> ordered;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        long long frame = 0;
        std::string kind, name, extra;
        if (!(words >> frame) || frame < 1 || !(words >> kind)) {
            error = At(lineNo) + "expected '<frame> <event> ...', got '" + line + "'";
            return std::nullopt;
        }
        if (kind == "key") {
            if (!(words >> name) || (words >> extra)) {
                error = At(lineNo) + "expected '<frame> key <Name>'";
                return std::nullopt;
            }
            const engine::KeyCode key = engine::KeyFromName(name.c_str());
            if (key == engine::KeyCode::None) {
                error = At(lineNo) + "unknown key '" + name + "'";
                return std::nullopt;
            }
            script.keyDown.emplace(frame, key);
        } else if (kind == "down" || kind == "move") {
            std::string xs, ys;
            float x = 0, y = 0;
            if (!(words >> xs >> ys) || (words >> extra)) {
                error = At(lineNo) + "expected '<frame> " + kind + " X Y'";
                return std::nullopt;
            }
            if (!ParseCoordinate(xs, kWidth, x) || !ParseCoordinate(ys, kHeight, y)) {
                error = At(lineNo) +
                        "X must be a number from 0 to 720 and Y from 0 to 1280, got '" + xs + " " +
                        ys + "'";
                return std::nullopt;
            }
            const auto k = kind == "down" ? engine::PointerEvent::Kind::Down
                                          : engine::PointerEvent::Kind::Move;
            ordered.emplace(frame, std::make_pair(lineNo, TouchEvent{k, ToScreen(x, y)}));
        } else if (kind == "up") {
            if (words >> extra) {
                error = At(lineNo) + "expected '<frame> up'";
                return std::nullopt;
            }
            ordered.emplace(frame,
                            std::make_pair(lineNo, TouchEvent{engine::PointerEvent::Kind::Up, {}}));
        } else {
            error = At(lineNo) + "unknown event '" + kind + "'";
            return std::nullopt;
        }
    }

    // One finger: down, moves, up, down again... The lift happens where the finger is.
    bool down = false;
    engine::Vector2 at;
    for (auto& [frame, entry] : ordered) {
        auto& [no, event] = entry;
        switch (event.kind) {
            case engine::PointerEvent::Kind::Down:
                if (down) {
                    error = At(no) + "the finger is already down";
                    return std::nullopt;
                }
                down = true;
                at = event.position;
                break;
            case engine::PointerEvent::Kind::Move:
                if (!down) {
                    error = At(no) + "move while the finger is up";
                    return std::nullopt;
                }
                at = event.position;
                break;
            default:
                if (!down) {
                    error = At(no) + "up while the finger is up";
                    return std::nullopt;
                }
                down = false;
                event.position = at;
                break;
        }
        script.touches.emplace(frame, event);
    }
    return script;
}

void SimScript::Fill(long long frame, engine::InputFrame& input) const {
    auto [down, downEnd] = keyDown.equal_range(frame);
    for (auto it = down; it != downEnd; ++it) input.keysDown.push_back(it->second);
    auto [up, upEnd] = keyDown.equal_range(frame - 1);
    for (auto it = up; it != upEnd; ++it) input.keysUp.push_back(it->second);
    auto [t, tEnd] = touches.equal_range(frame);
    for (auto it = t; it != tEnd; ++it)
        input.Pointer(it->second.kind, kFingerId, it->second.position);
}
