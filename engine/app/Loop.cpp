#include "engine/app/Loop.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Overlay.h"
#include "engine/social/Social.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {

void Loop::Tick(const InputFrame& input) {
    Time::BeginFrame();
    // Overlays over the game (toasts, built-in screens, ad videos) see the pointers first; a
    // modal one keeps them from the game. The copy reuses its capacity frame to frame.
    static InputFrame filtered;
    filtered = input;
    Overlays::FilterInput(filtered,
                          {static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    Input::BeginFrame(filtered);
    WebRequest::Pump();
    Social::Pump();
    PlayerPrefs::RetryHeld();
    if (Scene* scene = SceneManager::Active()) scene->Frame();
    SceneManager::ProcessPendingLoad();
}

}  // namespace engine
