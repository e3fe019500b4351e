// StartPanelButtonEffect: the start screen's button shine (see the header).
#include "game/ui/StartPanelButtonEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/UIManager.h"

void StartPanelButtonEffect::Start() {
    for (const char* name : kButtons) {
        engine::GameObject* button = engine::FindChildOrWarn(*this, name);
        auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
        // An image without a material gets its own shine material here; one that already has a
        // material keeps it.
        if (image && !image->material)
            image->material = std::make_shared<engine::Material>("UIShine");
        engine::MaterialPtr material = image ? image->material : nullptr;
        if (material) {
            material->SetFloat("_SpeedX", 0);
            material->SetFloat("_Power", 0);
        }
        // A missing button or image still adds a null entry, so positions in materialList match
        // kButtons; the later uses test for null.
        materialList.push_back(material);
    }
}

void StartPanelButtonEffect::Update() {
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->NowUIPanelType() != UIPanelType::StartPanel || isPlayAnim) return;
    const int count = static_cast<int>(materialList.size());
    if (count < 2) return;  // no other button to move on to
    isPlayAnim = isPlaying = true;
    // Draws again until the button differs from the last: after 2, only 0, 1 or 3 can come up.
    // With a single entry this loop would never end, which the count test above prevents.
    do {
        index = engine::Random::RangeInclusive(0, count - 1);
    } while (index == lastIndex);
    lastIndex = index;
    if (const engine::MaterialPtr& m = materialList[index]) {
        m->SetFloat("_Power", kPower);
        m->SetFloat("_SpeedX", kSpeedX);
    }
    // isPlayAnim keeps Update from drawing a new index until AnimEnd, so both callbacks work on
    // the material that was lit here.
    engine::Tween::ValueTo(
        gameObject(), 1, 0,
        {.time = kFadeTime, .delay = kDelay, .onComplete = [this] { AnimEnd(); }},
        [this](float v) { AnimUpDate(v); });
}

void StartPanelButtonEffect::AnimUpDate(float value) {
    if (const engine::MaterialPtr& m = materialList[index]) m->SetFloat("_Power", value);
}

void StartPanelButtonEffect::AnimEnd() {
    if (const engine::MaterialPtr& m = materialList[index]) {
        m->SetFloat("_Power", 0);
        m->SetFloat("_SpeedX", 0);
    }
    // Clearing the flag last lets the next Update start another shine.
    isPlayAnim = isPlaying = false;
}
