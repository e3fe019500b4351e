/*
 * Turns a text of timed input into touches and keys for the simulated game, one frame at a time.
 * Parse checks the text in full and sorts it into keys, touches and clicks, each kept by frame.
 * Fill replays the first two without changing anything. Clicks hold only a path, so CheckClicks
 * tests them against the built scene and FillClicks aims each one when its frame comes. FillClicks
 * also stores the point it aimed at, and the lift on the next frame reads it, so it has to be
 * called for consecutive frames.
 */
#include "SimScript.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace {

// A number with nothing after it, within [0, max].
bool ParseCoordinate(const std::string& word, float max, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would otherwise
    // reject a good number.
    errno = 0;
    const double v = std::strtod(word.c_str(), &end);
    // The end pointer must reach the end of the word, so "12px" fails. The range test is written
    // as a negation because NaN compares false with everything and would slip through "v < 0 || v
    // > max".
    if (errno != 0 || end != word.c_str() + word.size() || !(v >= 0 && v <= max)) return false;
    out = static_cast<float>(v);
    return true;
}

std::string At(int lineNo) {
    return "line " + std::to_string(lineNo) + ": ";
}

// The object at a path from a root, active or not.
engine::GameObject* FindAny(const engine::Scene& scene, const std::string& path) {
    // "UI/Canvas/StartPanel" splits into the root name "UI" and the rest "Canvas/StartPanel".
    // Without a slash find gives npos, and substr then takes the whole path as the root name.
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (const auto& o : scene.Objects()) {
        // Only living roots are compared by name. If the rest of the path is not under one root,
        // the loop goes on, so a second root of the same name is tried too.
        if (o->destroyPending() || o->transform()->parent() || o->name != rootName) continue;
        if (slash == std::string::npos) return o.get();
        if (engine::Transform* t = o->transform()->Find(std::string_view(path).substr(slash + 1)))
            return t->gameObject();
    }
    return nullptr;
}

// Why a click on this object cannot work ("" when it can).
std::string ClickProblem(const engine::GameObject* o, const std::string& path) {
    // The null test comes first because the later checks use the object. Callers rely on it as
    // well: an empty result means the pointer is not null.
    if (!o) return "click '" + path + "': there is no object at that path";
    if (!o->GetComponent<engine::Selectable>())
        return "click '" + path + "': the object has no button, toggle or slider";
    engine::UiMatrix m;
    engine::Rect r;
    // Only the yes or no of Layout matters here; the matrix and the rectangle are thrown away, and
    // FillClicks works them out again for aiming.
    if (!engine::RectTransform::Layout(o->transform(), engine::Canvas::CurrentScreenSize(), m, r))
        return "click '" + path + "': the object is not on a UI canvas";
    return "";
}

}  // namespace

engine::Vector2 SimScript::TapToScreen(float x, float y) {
    // Only y is flipped here, from a top-left to a bottom-left origin; the canvas does the
    // scaling, so a tap follows the UI on a screen of another shape.
    return engine::Canvas::ReferenceToScreen({x, kHeight - y}, engine::Canvas::CurrentScreenSize());
}

engine::Vector2 SimScript::ToScreen(float x, float y) {
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    // Each axis is stretched on its own. On a 1080x1920 screen the point (360, 320) becomes x =
    // 360 * 1080 / 720 = 540 and y = (1280 - 320) * 1920 / 1280 = 1440.
    return {x * w / kWidth, (kHeight - y) * h / kHeight};
}

// Works in two passes: the first reads the lines and checks each by itself, the second walks the
// finger's events in frame order. The second is needed because lines may name frames in any order,
// so whether the finger is down cannot be known while reading. The first error ends the parse and
// no partial script is returned.
std::optional<SimScript> SimScript::Parse(const std::string& text, std::string& error) {
    SimScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // The finger's events with their lines, checked in frame order once all are read (lines
    // of one frame keep their order).
    struct Ordered {
        int line;
        TouchEvent event;
        bool click;  // a click's touch: checked here, aimed when its frame comes
    };
    // A multimap puts an equal key after those already there, which is what keeps the line order
    // within a frame.
    std::multimap<long long, Ordered> ordered;
    while (std::getline(in, line)) {
        ++lineNo;
        // The script is read as raw bytes, so a file with Windows line ends leaves a carriage
        // return on each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        // The line has been counted already, so skipped lines do not shift the numbers in error
        // messages. A '#' after leading blanks also starts a comment.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        long long frame = 0;
        std::string kind, name, extra;
        // A frame too large for long long fails the read and ends here as well. Frames count from
        // 1, so 0 is refused.
        if (!(words >> frame) || frame < 1 || !(words >> kind)) {
            error = At(lineNo) + "expected '<frame> <event> ...', got '" + line + "'";
            return std::nullopt;
        }
        // A tap or a click lifts its finger on the next frame, which must exist too.
        if (frame > kLastFrame) {
            error = At(lineNo) + "frame " + std::to_string(frame) + " is past the last one (" +
                    std::to_string(kLastFrame) + ")";
            return std::nullopt;
        }
        if (kind == "key") {
            // Reading one word more than needed must fail; that is how trailing text is caught,
            // here and in the other kinds.
            if (!(words >> name) || (words >> extra)) {
                error = At(lineNo) + "expected '<frame> key <Name>'";
                return std::nullopt;
            }
            const engine::KeyCode key = engine::KeyFromName(name.c_str());
            if (key == engine::KeyCode::None) {
                error = At(lineNo) + "unknown key '" + name + "'";
                return std::nullopt;
            }
            // Only the press is stored; Fill derives the release from the frame before.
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
            // The point becomes screen pixels now, with the screen size at the time of parsing. A
            // later change of size would not move it, unlike a click, which is aimed at its own
            // frame.
            ordered.emplace(frame, Ordered{lineNo, TouchEvent{k, ToScreen(x, y)}, false});
        } else if (kind == "up") {
            if (words >> extra) {
                error = At(lineNo) + "expected '<frame> up'";
                return std::nullopt;
            }
            ordered.emplace(frame,
                            Ordered{lineNo, TouchEvent{engine::PointerEvent::Kind::Up, {}}, false});
        } else if (kind == "tap") {
            std::string xs, ys;
            float x = 0, y = 0;
            if (!(words >> xs >> ys) || (words >> extra)) {
                error = At(lineNo) + "expected '<frame> tap X Y'";
                return std::nullopt;
            }
            if (!ParseCoordinate(xs, kWidth, x) || !ParseCoordinate(ys, kHeight, y)) {
                error = At(lineNo) +
                        "X must be a number from 0 to 720 and Y from 0 to 1280, got '" + xs + " " +
                        ys + "'";
                return std::nullopt;
            }
            const engine::Vector2 at = TapToScreen(x, y);
            ordered.emplace(
                frame, Ordered{lineNo, TouchEvent{engine::PointerEvent::Kind::Down, at}, false});
            // The lift is queued right away on the next frame. With "5 tap" on an earlier line
            // than "6 down", the lift comes first on frame 6 and both are accepted; with the lines
            // swapped, the down finds the finger still down and is an error.
            ordered.emplace(frame + 1,
                            Ordered{lineNo, TouchEvent{engine::PointerEvent::Kind::Up, at}, false});
        } else if (kind == "click") {
            // The path is the rest of the line: object names may hold spaces ("Scroll View").
            std::string path;
            // Skipping the blanks first leaves the path empty when nothing follows the word
            // "click", and the test below reports it.
            std::getline(words >> std::ws, path);
            while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
            if (path.empty()) {
                error = At(lineNo) + "expected '<frame> click PATH'";
                return std::nullopt;
            }
            // A click is stored twice: here with its path for FillClicks, and below as a down and
            // a lift without a position, so that the one-finger check sees it among the other
            // touches.
            script.clicks.emplace(frame, Click{lineNo, path, {}});
            ordered.emplace(
                frame, Ordered{lineNo, TouchEvent{engine::PointerEvent::Kind::Down, {}}, true});
            ordered.emplace(frame + 1,
                            Ordered{lineNo, TouchEvent{engine::PointerEvent::Kind::Up, {}}, true});
        } else {
            error = At(lineNo) + "unknown event '" + kind + "'";
            return std::nullopt;
        }
    }

    // One finger: down, moves, up, down again... The lift happens where the finger is.
    bool down = false;
    engine::Vector2 at;
    // Taken by reference because the lift's position is written back into the event before it is
    // copied to the script.
    for (auto& [frame, entry] : ordered) {
        const int no = entry.line;
        TouchEvent& event = entry.event;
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
                // An "up" line has no coordinates, so the lift takes the last point of the finger:
                // down at A, move to B, up gives a lift at B.
                event.position = at;
                break;
        }
        // Clicks took part in the check only. Copying them too would send a second touch without a
        // real position beside the one from FillClicks.
        if (!entry.click) script.touches.emplace(frame, event);
    }
    return script;
}

void SimScript::Fill(long long frame, engine::InputFrame& input) const {
    auto [down, downEnd] = keyDown.equal_range(frame);
    for (auto it = down; it != downEnd; ++it) input.keysDown.push_back(it->second);
    // A key pressed on frame 5 is released when frame 6 is asked for. For frame 1 this looks up
    // frame 0, which Parse refuses, so nothing is found.
    auto [up, upEnd] = keyDown.equal_range(frame - 1);
    for (auto it = up; it != upEnd; ++it) input.keysUp.push_back(it->second);
    auto [t, tEnd] = touches.equal_range(frame);
    for (auto it = t; it != tEnd; ++it)
        input.Pointer(it->second.kind, kFingerId, it->second.position);
}

bool SimScript::CheckClicks(const engine::Scene& scene, std::string& error) const {
    for (const auto& [frame, click] : clicks) {
        // FindAny is used so that an inactive object can be told from a missing one: the first is
        // put off until its frame, the second fails at once.
        const engine::GameObject* o = FindAny(scene, click.path);
        // An object that is inactive now may be switched on by its frame: checked then.
        if (o && !o->activeInHierarchy()) continue;
        if (std::string problem = ClickProblem(o, click.path); !problem.empty()) {
            error = At(click.line) + problem;
            return false;
        }
    }
    return true;
}

bool SimScript::FillClicks(long long frame, const engine::Scene& scene, engine::InputFrame& input,
                           std::string& error, std::string& warning) {
    auto [up, upEnd] = clicks.equal_range(frame - 1);
    // Lifts go in before this frame's presses, so clicks on frames 5 and 6 give up, then down, on
    // frame 6. The point is the one stored at the press, even if the control has moved since.
    for (auto it = up; it != upEnd; ++it)
        if (!it->second.skipped)
            input.Pointer(engine::PointerEvent::Kind::Up, kFingerId, it->second.at);
    auto [down, downEnd] = clicks.equal_range(frame);
    for (auto it = down; it != downEnd; ++it) {
        Click& click = it->second;
        // Cleared on each press, so a mark left by an earlier pass over the same frame cannot
        // suppress the lift.
        click.skipped = false;
        engine::GameObject* o = scene.Find(click.path);
        // When the scene's lookup finds nothing but FindAny does, the object exists and is only
        // inactive, which gets its own message. If both find nothing, ClickProblem reports the
        // missing path.
        if (!o && FindAny(scene, click.path)) {
            error = At(click.line) + "click '" + click.path +
                    "': the object is inactive at frame " + std::to_string(frame);
            return false;
        }
        if (std::string problem = ClickProblem(o, click.path); !problem.empty()) {
            error = At(click.line) + problem;
            return false;
        }
        const auto* rt = o->GetComponent<engine::RectTransform>();
        engine::UiMatrix m;
        engine::Rect r;
        // The result needs no test, since ClickProblem has just made the same call and it
        // succeeded.
        engine::RectTransform::Layout(o->transform(), engine::Canvas::CurrentScreenSize(), m, r);
        // Without a RectTransform the centre comes from the laid-out rectangle: x = -100 with
        // width 200 gives a local centre of 0, which the matrix then carries to the screen.
        click.at = rt ? rt->ScreenCenter() : m.Apply({r.x + r.width / 2, r.y + r.height / 2});
        const engine::Vector2 screen = engine::Canvas::CurrentScreenSize();
        // The far edges are excluded: on a screen 1080 wide, x = 1080 is already outside. The
        // negated form also treats NaN as off screen.
        if (!(click.at.x >= 0 && click.at.x < screen.x && click.at.y >= 0 &&
              click.at.y < screen.y)) {
            // A finger cannot touch outside the screen: no down, and no lift on the next frame.
            click.skipped = true;
            warning += At(click.line) + "click '" + click.path +
                       "': the control is off screen (hidden) at frame " + std::to_string(frame) +
                       "; nothing is tapped\n";
            continue;
        }
        engine::EventSystem* es = engine::EventSystem::current();
        // A covered control is only a warning: the touch is still sent and lands on whatever lies
        // on top, as a real finger would. Without a current event system this check is left out.
        if (es && es->PressTargetAt(click.at) != o)
            warning += At(click.line) + "click '" + click.path +
                       "': something else lies over the control's centre at frame " +
                       std::to_string(frame) + "; the tap goes to it\n";
        input.Pointer(engine::PointerEvent::Kind::Down, kFingerId, click.at);
    }
    return true;
}
