#include "engine/app/Loop.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/social/Social.h"

namespace engine {

void Loop::Tick(const InputFrame& input) {
    Time::BeginFrame();
    Input::BeginFrame(input);
    WebRequest::Pump();
    Social::Pump();
    if (Scene* scene = SceneManager::Active()) scene->Frame();
    SceneManager::ProcessPendingLoad();
}

}  // namespace engine
