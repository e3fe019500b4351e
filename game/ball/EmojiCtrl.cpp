// EmojiCtrl: finding the face parts, the faces table and the blink.
#include "game/ball/EmojiCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {
constexpr float kFull = 100;
constexpr float kBlinkShut = 0.2f;
constexpr float kBlinkGapMin = 0.3f;
constexpr float kBlinkGapMax = 0.7f;
constexpr int kNormalMouth = 4;

// A missing face and a missing child both give null, so InitDate can ask for every part without
// testing the face first.
engine::GameObject* Part(engine::Transform* face, const char* name) {
    if (!face) return nullptr;
    engine::Transform* t = face->Find(name);
    return t ? t->gameObject() : nullptr;
}
}  // namespace

void EmojiCtrl::InitDate() {
    engine::Transform* root = transform();
    engine::Transform* face = nullptr;
    // Both levels are counted before GetChild is used; on a model without them face stays null and
    // so does every part.
    if (root->childCount() > 0 && root->GetChild(0)->childCount() > 0)
        face = root->GetChild(0)->GetChild(0);
    if (engine::GameObject* eye = Part(face, kEyeName))
        emojiEye = eye->GetComponent<engine::SkinnedMeshRenderer>();
    if (engine::GameObject* mouth = Part(face, kMouthName))
        emojiMouth = mouth->GetComponent<engine::SkinnedMeshRenderer>();
    hongyun = Part(face, kBlushName);
    yanlei01 = Part(face, kTear1Name);
    yanlei02 = Part(face, kTear2Name);
    duzui = Part(face, kLipsName);
    if (!emojiEye || !emojiMouth)
        engine::Log::Warning("face: " + gameObject()->name +
                             " has no eye or mouth mesh; its face stays blank");
    // The list has to be filled before ResetEmoji, which walks it. Parts that were not found go in
    // as null and are skipped there.
    AddEmojiObjToList();
    ResetEmoji();
    // Set-up overwrites the default mouth, so a ChangeDefaultMouth made before the first face
    // change or blink is lost.
    defaultMouthIndex = kNormalMouth;
    tinkleTime = kBlinkShut;
}

void EmojiCtrl::AddEmojiObjToList() {
    emojiObject.clear();
    for (engine::GameObject* o : {hongyun, yanlei01, yanlei02, duzui}) emojiObject.push_back(o);
}

void EmojiCtrl::SetEye(int index, float weight) {
    if (emojiEye) emojiEye->SetBlendShapeWeight(index, weight);
}

void EmojiCtrl::SetMouth(int index, float weight) {
    if (emojiMouth) emojiMouth->SetBlendShapeWeight(index, weight);
}

void EmojiCtrl::ResetFace() {
    if (!isInit) {
        InitDate();
        isInit = true;
    }
    SetEye(prevEyeIndex, 0);
    SetMouth(prevMouthIndex, 0);
    // The normal face does not record its mouth in prevMouthIndex, so the default shape needs this
    // clearing of its own.
    SetMouth(defaultMouthIndex, 0);
}

void EmojiCtrl::ResetEmoji() {
    for (engine::GameObject* o : emojiObject) {
        if (o) o->SetActive(false);
    }
}

void EmojiCtrl::ChangeEmoji(emojiList pattern) {
    ResetFace();
    ResetEmoji();
    // Eye shape and mouth shape at full (-1: none); they become the "previous" shapes.
    struct Face {
        int eye, mouth;
        int circleEye;  // 1 round open eyes, 0 not, -1 kept
    };
    Face f{-1, -1, -1};
    switch (pattern) {
        case emojiList::normal:
            SetMouth(defaultMouthIndex, kFull);
            isCircleEye = true;
            return;
        // Without a strength this face stays reset, and isCircleEye keeps the value of the face
        // before.
        case emojiList::jingya:
            return;
        case emojiList::kaizuixiao:
            f = {-1, 3, 1};
            break;
        case emojiList::Xjuezui:
            f = {0, 0, 0};
            break;
        case emojiList::Xkaikouxiao:
            f = {0, 3, 0};
            break;
        case emojiList::hengmei:
            f = {1, 1, 0};
            break;
        case emojiList::shiwang:
            f = {-1, 0, 1};
            break;
        case emojiList::weixiao:
            f = {-1, -1, 1};
            break;
        case emojiList::wanwanxiao:
            f = {2, -1, 0};
            if (hongyun) hongyun->SetActive(true);
            break;
        default:
            return;  // an unknown face leaves it reset
    }
    // With -1 no weight is set and the old index stays; clearing that shape once more at the next
    // reset changes nothing.
    if (f.eye >= 0) {
        SetEye(f.eye, kFull);
        prevEyeIndex = f.eye;
    }
    if (f.mouth >= 0) {
        SetMouth(f.mouth, kFull);
        prevMouthIndex = f.mouth;
    }
    if (f.circleEye >= 0) isCircleEye = f.circleEye == 1;
}

// The reset comes before the test, so a pattern other than jingya still wipes the current face and
// hides its decorations.
void EmojiCtrl::ChangeEmoji(emojiList pattern, int value) {
    ResetFace();
    ResetEmoji();
    if (pattern != emojiList::jingya) return;
    SetMouth(2, static_cast<float>(value));
    prevMouthIndex = 2;
    isCircleEye = true;
}

void EmojiCtrl::SetJueZui(float value) {
    ResetFace();
    ResetEmoji();
    SetMouth(0, value);
    // Remembered so that the next reset clears the pout. isCircleEye is left alone, so blinking
    // goes on as it did under the previous face.
    prevMouthIndex = 0;
}

void EmojiCtrl::Init() {
    // TinkleCtrl loops for ever, so the old run is stopped by name before a new one starts.
    StopRoutine("TinkleCtrl");
    StartRoutine("TinkleCtrl", TinkleCtrl());
}

engine::Routine EmojiCtrl::TinkleCtrl() {
    if (!isInit) {
        InitDate();
        isInit = true;
    }
    for (;;) {
        co_await engine::Wait(engine::Random::Range(kBlinkGapMin, kBlinkGapMax));
        // Read after the wait, so a face change made during the gap decides whether this blink
        // happens.
        if (isCircleEye) SetEye(kBlinkEyeShape, kFull);
        co_await engine::Wait(tinkleTime);
        // Cleared without testing isCircleEye: a face change in mid-blink could otherwise leave
        // the eyes shut.
        SetEye(kBlinkEyeShape, 0);
    }
}
