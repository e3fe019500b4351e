// AttendanceSheetItem: see the header.
#include "game/ui/AttendanceSheetItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace {
// Takes null, so a scene part that was not found is skipped and the rest of the cell still works.
void AttendanceShow(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void AttendanceSheetItem::Start() {
    engine::GameObject* text = engine::FindChildOrWarn(*this, "ValueText");
    valueText = text ? text->GetComponent<engine::Text>() : nullptr;
    selectImage = engine::FindChildOrWarn(*this, "Select");
    sphereObj = engine::FindChildOrWarn(*this, "SphereImage");
    daimondObj = engine::FindChildOrWarn(*this, "DaimondImage");
    ballBg = engine::FindChildOrWarn(*this, "ballBg");
    selectImageTransform = selectImage ? selectImage->transform() : nullptr;
    // The look and the mark are set after the look-ups because both work through the pointers
    // found above. Start also switches the mark off, so the list has to mark days after the cells
    // have started.
    SetGetItemInfo(isGetSphere ? "s" : "d");
    SetSelectImage(false);
}

void AttendanceSheetItem::SetSelectImage(bool setShow) {
    isShow = setShow;
    AttendanceShow(selectImage, setShow);
}

void AttendanceSheetItem::SetGetItemInfo(std::string_view itemInfo) {
    // Each look sets all four parts, on or off, so a cell can change from one look to the other
    // without leftovers.
    if (itemInfo == "d") {
        AttendanceShow(ballBg, false);
        AttendanceShow(sphereObj, false);
        if (valueText) {
            valueText->gameObject()->SetActive(true);
            valueText->text = std::to_string(coin);
        }
        AttendanceShow(daimondObj, true);
    } else if (itemInfo == "s") {
        AttendanceShow(ballBg, true);
        if (valueText) {
            valueText->gameObject()->SetActive(false);
            valueText->text = kMysteryText;
        }
        AttendanceShow(sphereObj, true);
        AttendanceShow(daimondObj, false);
    }
}

void AttendanceSheetItem::PlaySelectImageAnim() {
    // Only a visible mark pulses, and a call during a running pulse is ignored. The flag stays up
    // through both halves, 0.7 + 0.5 = 1.2 seconds, until AnimEnd clears it.
    if (!isShow || isPlaying || !selectImage) return;
    isPlaying = true;
    // The pulse starts from normal size, whatever scale the mark was left at.
    selectImageTransform->localScale = {1, 1, 1};
    engine::Tween::ScaleTo(selectImage,
                           {.scale = engine::Vector3{kPulseScale, kPulseScale, kPulseScale},
                            .time = kPulseUpTime,
                            .isLocal = true,
                            .onComplete = [this] { AnimLevel_1(); }});
}

void AttendanceSheetItem::AnimLevel_1() {
    // Starting the second half from the first one's completion keeps the two tweens from pulling
    // at the same scale together.
    engine::Tween::ScaleTo(selectImage, {.scale = engine::Vector3{1, 1, 1},
                                         .time = kPulseDownTime,
                                         .isLocal = true,
                                         .onComplete = [this] { AnimEnd(); }});
}

void AttendanceSheetItem::AnimEnd() {
    isPlaying = false;
}
