// The simulator's script reader (--script). An accepted script names no frame before 1 or
// past kLastFrame, so every tap's lift has a frame; each tap goes down on its frame at its point
// and comes up on the next; and the one finger's events, frame after frame, always alternate
// properly (no down while down, no move or up while up). A refused script says which line.
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SimScript.h"

namespace {

struct Line {
    long long frame;
    std::string kind;
    float x = 0, y = 0;
};

// The lines of an accepted script as the reader's own rules give them.
std::vector<Line> Lines(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        Line l{};
        words >> l.frame >> l.kind;
        if (l.kind == "tap") {
            std::string xs, ys;
            words >> xs >> ys;
            l.x = std::stof(xs);
            l.y = std::stof(ys);
        }
        lines.push_back(l);
    }
    return lines;
}

bool Has(const engine::InputFrame& input, engine::PointerEvent::Kind kind, engine::Vector2 at) {
    for (const auto& p : input.pointers) {
        if (p.kind == kind && p.id == SimScript::kFingerId && p.position.x == at.x &&
            p.position.y == at.y)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = SimScript::Parse(text, error);
    if (!script) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return 0;
    }

    const std::vector<Line> lines = Lines(text);
    std::set<long long> frames;
    bool clicks = false;
    for (const Line& l : lines) {
        FUZZ_CHECK(l.frame >= 1 && l.frame <= SimScript::kLastFrame);
        frames.insert(l.frame);
        frames.insert(l.frame + 1);
        if (l.kind == "click") clicks = true;
    }
    for (const Line& l : lines) {
        if (l.kind != "tap") continue;
        const engine::Vector2 at = SimScript::TapToScreen(l.x, l.y);
        engine::InputFrame down, up;
        script->Fill(l.frame, down);
        script->Fill(l.frame + 1, up);
        FUZZ_CHECK(Has(down, engine::PointerEvent::Kind::Down, at));
        // The lift comes where the finger is then: a move on the tap's frame carries it along.
        bool lifted = false;
        for (const auto& p : up.pointers)
            lifted = lifted || p.kind == engine::PointerEvent::Kind::Up;
        FUZZ_CHECK(lifted);
    }
    // Clicks are aimed once the scene is built: their touches are not in Fill, so the finger's
    // sequence is only whole without them.
    if (clicks) return 0;
    bool fingerDown = false;
    for (long long frame : frames) {
        engine::InputFrame input;
        script->Fill(frame, input);
        for (const auto& p : input.pointers) {
            FUZZ_CHECK(p.id == SimScript::kFingerId);
            if (p.kind == engine::PointerEvent::Kind::Down) {
                FUZZ_CHECK(!fingerDown);
                fingerDown = true;
            } else if (p.kind == engine::PointerEvent::Kind::Move) {
                FUZZ_CHECK(fingerDown);
            } else {
                FUZZ_CHECK(p.kind == engine::PointerEvent::Kind::Up && fingerDown);
                fingerDown = false;
            }
        }
    }
    return 0;
}
