#include "game/track/StepChangeColorAnim.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kColorTime = 0.5f;
}

void StepChangeColorAnim::Awake() {
    _obj = gameObject();
}

void StepChangeColorAnim::Start() {
    engine::Transform* model = transform()->Find("Model/Model");
    auto* renderer = model ? model->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    mat = renderer ? renderer->material() : nullptr;
}

void StepChangeColorAnim::PlayAnim(engine::Color targetColor, float /*time*/) {
    if (!mat) return;
    startColor = mat->color;
    dis_r = targetColor.r - startColor.r;
    dis_g = targetColor.g - startColor.g;
    dis_b = targetColor.b - startColor.b;
    engine::Tween::ValueTo(_obj, 0, 1, {.time = kColorTime, .ease = engine::Ease::InOutExpo},
                           [this](float p) { AnimationUpdata(p); });
}

void StepChangeColorAnim::AnimationUpdata(float process) {
    if (!mat) return;
    // The colour offset is added as an opaque colour, so the alpha comes out one above the
    // starting alpha (the renderer reads alpha above 1 as opaque).
    mat->color = {startColor.r + dis_r * process, startColor.g + dis_g * process,
                  startColor.b + dis_b * process, startColor.a + 1.0f};
}
