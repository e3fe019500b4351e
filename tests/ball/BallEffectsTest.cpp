// The ball's small effects in the real scene: the break-up at death and its remains that go
// after two seconds, the gem flash of the top bar, and the registry of ball model copies.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "game/ball/DestructionAnim.h"
#include "game/ball/DiamondEffect2.h"
#include "game/ball/SphereModelObjList.h"
#include "game/ball/selfDestruct.h"
#include "game/scene/BallBuilder.h"
#include "tests/ball/BallTestSupport.h"

namespace {

using balltest::BallScene;
using balltest::LogCapture;
using engine::GameObject;
using engine::Vector3;

// Counts the current scene's objects whose name begins with the prefix: rfind with position 0 can
// only match at the start, and each match adds 1. An object already marked for destruction is left
// out even while the scene still lists it.
int ObjectsNamed(std::string_view prefix) {
    int n = 0;
    for (const auto& o : engine::Scene::Current()->Objects())
        n += !o->destroyPending() && o->name.rfind(prefix, 0) == 0;
    return n;
}

// BallScene's SetUp launches a new game for each test and runs it to the Start state, so
// registries and player info exist before a test body begins.
class EffectsTest : public BallScene {};

TEST_F(EffectsTest, TheBreakUpLeavesRemainsWhereTheBallWasForTwoSeconds) {
    GameObject* model = engine::Templates::Instantiate(BallBuilder::ModelPath(3, 4));
    // A position off the origin and a quarter turn make the later checks meaningful: remains left
    // at a default pose would fail them.
    model->transform()->SetPosition({4, 2, 30});
    model->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* breakUp = model->GetComponent<DestructionAnim>();
    ASSERT_NE(breakUp, nullptr);
    EXPECT_EQ(breakUp->remains, BallBuilder::RemainsPath(3, 4));

    GameObject* remains = breakUp->PlayAnim();
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->transform()->parent(), nullptr) << "not parented to the ball";
    EXPECT_LT((remains->transform()->position() - Vector3{4, 2, 30}).Magnitude(), 1e-4f);
    EXPECT_LT((remains->transform()->rotation().ToEuler() - Vector3{0, 90, 0}).Magnitude(), 1e-2f);
    EXPECT_NE(remains->GetComponent<selfDestruct>(), nullptr);
    EXPECT_EQ(ObjectsNamed("Remains "), 1);

    // At 60 frames a second, 115 frames stay just under the two seconds; the 10 that follow make
    // 125, about 2.08 s, just past them.
    game->Frames(115);  // 1.92 s
    EXPECT_EQ(ObjectsNamed("Remains "), 1);
    game->Frames(10);
    EXPECT_EQ(ObjectsNamed("Remains "), 0);
    EXPECT_EQ(ObjectsNamed("Piece "), 0) << "the pieces go with it";
}

TEST_F(EffectsTest, ABreakUpWithoutRemainsDoesNothing) {
    GameObject* plain = GameObject::Create("Plain ball");
    auto* breakUp = plain->AddComponent<DestructionAnim>();
    // Counted after the plain ball is made, so any difference could only come from PlayAnim.
    const std::size_t before = engine::Scene::Current()->Objects().size();
    EXPECT_EQ(breakUp->PlayAnim(), nullptr);
    EXPECT_EQ(engine::Scene::Current()->Objects().size(), before);
}

TEST_F(EffectsTest, TheGemFlashShowsOnceForTwoRequestsWithinASecond) {
    GameObject* bar = GameObject::Create("DiamondEffect2");
    GameObject* flash = GameObject::Create("UI_Effect_Diamond", bar->transform());
    auto* effect = bar->AddComponent<DiamondEffect2>();
    // The effect is expected to have found its child and hidden it by the end of this frame,
    // before any request is made.
    game->Frames(1);
    EXPECT_EQ(effect->obj, flash);
    EXPECT_FALSE(flash->activeSelf()) << "hidden when the scene starts";

    effect->isPlayAnim = true;
    game->Frames(1);
    EXPECT_FALSE(effect->isPlayAnim) << "the request is taken";
    EXPECT_TRUE(effect->isPlaying);
    EXPECT_TRUE(flash->activeSelf());
    game->Frames(30);
    effect->isPlayAnim = true;  // dropped: the flash is on
    game->Frames(1);
    EXPECT_FALSE(effect->isPlayAnim);
    // 30 + 1 + 29 makes 60 frames since the request was taken. A second request that restarted the
    // time would keep the flash on here.
    game->Frames(29);  // one second after the first request
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(effect->isPlaying);
    // Now 90 frames after the first request was taken. The second came at frame 31, so a flash
    // queued behind the first, or timed from the second, would still be showing.
    game->Frames(30);
    EXPECT_FALSE(flash->activeSelf()) << "the dropped request left nothing behind";

    // A request after the flash has ended must work again, so the dropped one may not leave the
    // effect stuck as playing.
    effect->isPlayAnim = true;
    game->Frames(1);
    EXPECT_TRUE(flash->activeSelf());
}

TEST_F(EffectsTest, TheModelRegistryKeepsParkedCopiesWithTheirFaces) {
    SphereModelObjList* registry = SphereModelObjList::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->gameObject()->name, "SphereModelObjList");
    ASSERT_TRUE(registry->AddModelItem(0, 4, BallBuilder::ModelPath(0, 4)));
    ASSERT_TRUE(registry->AddModelItem(2, 1, BallBuilder::ModelPath(2, 1)));
    EXPECT_EQ(registry->index, 2);

    PlayerModelInfo* item = registry->GetModelItem(2, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->MainID(), 2);
    EXPECT_EQ(item->SubID(), 1);
    ASSERT_NE(item->ModelObj(), nullptr);
    EXPECT_EQ(item->ModelObj()->transform()->parent(), registry->transform());
    EXPECT_EQ(item->ModelObj()->transform()->position(), (Vector3{99999, 99999, 99999}));
    ASSERT_NE(item->Emoji(), nullptr);
    EXPECT_EQ(item->Emoji()->gameObject(), item->ModelObj()) << "the copy's own face";
    // Both IDs must match: (2, 2) shares only its main ID with the stored (2, 1), and (1, 4) only
    // its sub ID with (0, 4).
    EXPECT_EQ(registry->GetModelItem(2, 2), nullptr);
    EXPECT_EQ(registry->GetModelItem(1, 4), nullptr);

    // Captures from here on, so the count below covers the failed add alone; the former sink
    // returns when the test ends.
    LogCapture log;
    EXPECT_FALSE(registry->AddModelItem(9, 9, "SphereModel/(9)/(9)"));
    EXPECT_EQ(registry->index, 2);
    EXPECT_EQ(log.Count("SphereModel/(9)/(9)"), 1);
}

TEST_F(EffectsTest, EveryBallOfTheCatalogueHasItsTemplateWithFaceAndBreakUp) {
    for (int g = 0; g < static_cast<int>(std::size(GameScene::kGroupSizes)); ++g) {
        for (int i = 0; i < GameScene::kGroupSizes[g]; ++i) {
            SCOPED_TRACE(BallBuilder::ModelPath(g, i));
            ASSERT_TRUE(engine::Templates::Has(BallBuilder::ModelPath(g, i)));
            ASSERT_TRUE(engine::Templates::Has(BallBuilder::RemainsPath(g, i)));
        }
    }
    // Indices start at 0, so four balls are 0 to 3 and 4 is the first one past the end.
    EXPECT_FALSE(engine::Templates::Has(BallBuilder::ModelPath(1, 4)))
        << "the calendar has four balls";
    // The collection's copies carry them into the profile's records.
    const PlayerModelInfo& now = Info()->NowModelInfo();
    ASSERT_NE(now.ModelObj(), nullptr);
    EXPECT_NE(now.Emoji(), nullptr);
    EXPECT_NE(now.DestructionEffect(), nullptr);
    // The model in use hangs under the player, unlike the registry's copies, which are children of
    // the registry.
    EXPECT_EQ(now.ModelObj()->transform()->parent(), Info()->transform()->Find("Sphere/Model"));
}

}  // namespace
