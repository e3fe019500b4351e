#include "engine/render/Overlay.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Overlay*>& List() {
    static std::vector<Overlay*> list;
    return list;
}

// Lowest order first; stable, so ties keep the order they were added. Checked first: the
// list is almost always in order already, and std::stable_sort takes a buffer from the heap
// on every call, which a steady frame must not.
void Sort() {
    const auto byOrder = [](const Overlay* a, const Overlay* b) { return a->Order() < b->Order(); };
    if (std::is_sorted(List().begin(), List().end(), byOrder)) return;
    std::stable_sort(List().begin(), List().end(), byOrder);
}

}  // namespace

void Overlays::Add(Overlay* overlay) {
    if (!overlay) return;
    auto& list = List();
    if (std::find(list.begin(), list.end(), overlay) != list.end()) return;
    list.push_back(overlay);
    Sort();
}

void Overlays::Remove(Overlay* overlay) {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), overlay), list.end());
}

const std::vector<Overlay*>& Overlays::All() {
    return List();
}

void Overlays::FilterInput(InputFrame& frame, Vector2 screenSize) {
    auto& list = List();
    if (list.empty() || (frame.pointers.empty() && frame.keysDown.empty())) return;
    Sort();  // an overlay's order may change while it lives
    auto keyTaken = [&](KeyCode key) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if ((*it)->OnKey(key)) return true;
        }
        return false;
    };
    frame.keysDown.erase(std::remove_if(frame.keysDown.begin(), frame.keysDown.end(), keyTaken),
                         frame.keysDown.end());
    auto taken = [&](const PointerEvent& e) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            (*it)->OnPointer(e, screenSize);
            if ((*it)->Modal()) return true;
        }
        return false;
    };
    frame.pointers.erase(std::remove_if(frame.pointers.begin(), frame.pointers.end(), taken),
                         frame.pointers.end());
}

void Overlays::Paint(DrawList2D& list, Vector2 screenSize) {
    Sort();
    for (Overlay* overlay : List()) overlay->Paint(list, screenSize);
}

}  // namespace engine
