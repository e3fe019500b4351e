/*
 * Keeps one weight per blend shape in a vector whose size is the shape count, and checks indices
 * against that size before reading or writing.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void ReportIndex(const SkinnedMeshRenderer& r, int index) {
    Log::Error("blend shape " + std::to_string(index) + " out of range on '" +
               r.gameObject()->name + "' (" + std::to_string(r.blendShapeCount()) + " shapes)");
}

}  // namespace

// A negative count is taken as 0. Going from 3 shapes to 5 keeps weights 0..2; going back to 2
// drops the rest.
void SkinnedMeshRenderer::SetBlendShapeCount(int count) {
    weights_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), 0.0f);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= blendShapeCount()) {
        ReportIndex(*this, index);
        return;
    }
    weights_[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) {
        ReportIndex(*this, index);
        return 0;
    }
    return weights_[static_cast<std::size_t>(index)];
}

}  // namespace engine
