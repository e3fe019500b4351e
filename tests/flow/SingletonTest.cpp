// ctest-own-process (the stand-by GameManager is seen only before the first scene of a process)
// The singletons' lifetime: an instance is found from the moment its component is created
// (even while the scene is still being built), is gone once it is destroyed, and a newer one
// is not cleared by an older one going later. GameManager alone is never null: without a
// scene instance it hands out a stand-by with the construction defaults, which the scene's
// own instance replaces.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

namespace {

class Singletons : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::SetBackend(std::make_shared<engine::MemoryStore>());
        engine::Resources::ClearRoots();
        engine::Resources::AddRoot(std::string(BALLHOP_ASSETS_DIR) + "/Resources");
    }
    void TearDown() override { engine::PlayerPrefs::SetBackend(nullptr); }
};

TEST_F(Singletons, FoundFromCreationAndGoneWithTheirScene) {
    ASSERT_EQ(UIManager::Instance(), nullptr);
    {
        engine::Scene scene("singletons");
        scene.BeginBuild();
        auto* ui = scene.CreateObject("UI")->AddComponent<UIManager>();
        EXPECT_EQ(UIManager::Instance(), ui) << "found before the scene has woken it";
        scene.EndBuild();
        EXPECT_EQ(UIManager::Instance(), ui);
    }
    EXPECT_EQ(UIManager::Instance(), nullptr);
}

TEST_F(Singletons, AnOlderInstanceGoingLaterLeavesTheNewerOne) {
    engine::Scene scene("singletons");
    engine::GameObject* older = scene.CreateObject("UI");
    older->AddComponent<UIManager>();
    auto* newer = scene.CreateObject("UI2")->AddComponent<UIManager>();
    ASSERT_EQ(UIManager::Instance(), newer);
    engine::GameObject::Destroy(older);
    scene.Frame();
    EXPECT_EQ(UIManager::Instance(), newer);
    engine::GameObject::Destroy(newer->gameObject());
    scene.Frame();
    EXPECT_EQ(UIManager::Instance(), nullptr);
}

TEST_F(Singletons, GameManagerStandsByWithDefaultsUntilTheScenesOwnIsCreated) {
    ASSERT_EQ(engine::Scene::Current(), nullptr);
    GameManager* standby = GameManager::Instance();
    ASSERT_NE(standby, nullptr);
    EXPECT_EQ(GameManager::Instance(), standby) << "one stand-by, not one per call";
    EXPECT_FALSE(standby->isRead);
    standby->isRead = true;

    {
        engine::Scene scene("singletons");
        scene.BeginBuild();
        auto* own = scene.CreateObject("GameManager")->AddComponent<GameManager>();
        EXPECT_EQ(GameManager::Instance(), own);
        scene.EndBuild();
        EXPECT_EQ(GameManager::Instance(), own);
        EXPECT_FALSE(own->isRead);
    }

    // The scene is gone: a fresh stand-by, with nothing left from before.
    GameManager* after = GameManager::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(after->isRead);
}

}  // namespace
