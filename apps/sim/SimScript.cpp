#include "SimScript.h"

#include <sstream>

std::optional<SimScript> SimScript::Parse(const std::string& text, std::string& error) {
    SimScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        long long frame = 0;
        std::string kind, name, extra;
        if (!(words >> frame) || frame < 1 || !(words >> kind)) {
            error = "line " + std::to_string(lineNo) + ": expected '<frame> <event> ...', got '" + line + "'";
            return std::nullopt;
        }
        if (kind == "key") {
            if (!(words >> name) || (words >> extra)) {
                error = "line " + std::to_string(lineNo) + ": expected '<frame> key <Name>'";
                return std::nullopt;
            }
            const engine::KeyCode key = engine::KeyFromName(name.c_str());
            if (key == engine::KeyCode::None) {
                error = "line " + std::to_string(lineNo) + ": unknown key '" + name + "'";
                return std::nullopt;
            }
            script.keyDown.emplace(frame, key);
        } else {
            error = "line " + std::to_string(lineNo) + ": unknown event '" + kind + "'";
            return std::nullopt;
        }
    }
    return script;
}

void SimScript::Fill(long long frame, engine::InputFrame& input) const {
    auto [down, downEnd] = keyDown.equal_range(frame);
    for (auto it = down; it != downEnd; ++it) input.keysDown.push_back(it->second);
    auto [up, upEnd] = keyDown.equal_range(frame - 1);
    for (auto it = up; it != upEnd; ++it) input.keysUp.push_back(it->second);
}
