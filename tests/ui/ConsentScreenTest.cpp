// ctest-label: thread
// The consent screen in the real scene, with the SDK double answering where the player is:
// the silent passes (outside the European Union, a European player who already gave an age),
// a European first launch waiting for an age of 16 on the slider, the personalised-ads
// switch, the policy buttons and quitting, and a launch without an SDK answer, which passes
// without storing an age.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/java/Value.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Slider.h"
#include "game/ads/GDPRPanel.h"
#include "game/device/AndroidToast.h"
#include "game/device/PrivacyUrl.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/scene/GameSettings.h"
#include "game/scene/PlayScreensBuilder.h"
#include "game/ui/ExitePanel.h"
#include "tests/ui/PlayScreensSupport.h"

using namespace playtest;
namespace Paths = PlayScreensBuilder;

namespace {

const std::string kPanel = "GDPRPanel";
const std::string kAccept = "GDPRPanel/Bg1/Button/AcceptButton";
const std::string kCover = "GDPRPanel/Bg1/Button/AcceptButton/Bg";
const std::string kAgeText = "GDPRPanel/Bg1/AgeText";
const std::string kOn = "GDPRPanel/Bg1/On";
const std::string kOff = "GDPRPanel/Bg1/Off";

std::shared_ptr<engine::MemoryStore> StoreWith(std::optional<int> age,
                                               std::optional<int> personal) {
    auto store = std::make_shared<engine::MemoryStore>();
    if (age) store->SetInt(PlayerInfoKey::PlayerAgeKey, *age);
    if (personal) store->SetInt(PlayerInfoKey::PersonalizedAdAgreeKey, *personal);
    return store;
}

}  // namespace

class Consent : public PlayScene {
protected:
    void LaunchWith(std::optional<bool> europe, std::shared_ptr<engine::KeyValueStore> store,
                    testsdk::RemoteValues remote = {}) {
        LaunchOptions o;
        o.europe = europe;
        o.store = std::move(store);
        o.remote = remote;
        Launch(o);
    }
    // The number sent with an event (its first number parameter), or nothing.
    std::optional<int> NumberOf(const std::string& name) const {
        for (const testsdk::AnalyticsEvent& e : sdk->Analytics()) {
            if (e.Name() != name) continue;
            for (const auto& [key, value] : e.params)
                if (value.GetKind() == engine::java::Value::Kind::Int) return value.as<int>();
        }
        return std::nullopt;
    }
    std::string MethodOf(const std::string& name) const {
        for (const testsdk::AnalyticsEvent& e : sdk->Analytics())
            if (e.Name() == name) return e.method;
        return {};
    }
    GDPRPanel* Panel() const { return GDPRPanel::Instance(); }
    engine::Slider* AgeSlider() const {
        return Ui("GDPRPanel/Bg1/Slider")->GetComponent<engine::Slider>();
    }
    // A finger pressed on the age slider at a share of its slide, dragged to another, lifted.
    void DragAge(float fromShare, float toShare) {
        auto* area =
            Ui("GDPRPanel/Bg1/Slider/Handle Slide Area")->GetComponent<engine::RectTransform>();
        engine::Vector2 c[4];
        area->GetWorldCorners(c);
        auto at = [&](float share) {
            return engine::Vector2{c[0].x + (c[2].x - c[0].x) * share, (c[0].y + c[2].y) / 2};
        };
        game->input.Clear();
        game->input.Pointer(engine::PointerEvent::Kind::Down, 1, at(fromShare));
        engine::Loop::Tick(game->input);
        for (int i = 1; i <= 5; ++i) {
            game->input.Clear();
            game->input.Pointer(engine::PointerEvent::Kind::Move, 1,
                                at(fromShare + (toShare - fromShare) * static_cast<float>(i) / 5));
            engine::Loop::Tick(game->input);
        }
        game->input.Clear();
        game->input.Pointer(engine::PointerEvent::Kind::Up, 1, at(toShare));
        engine::Loop::Tick(game->input);
    }
};

// Players who are not asked: the SDK's answer and the stored values decide what it is told.
TEST_F(Consent, PlayersWhoAreNotAskedPassAtOnceAndTheSdkIsToldTheirChoice) {
    struct Case {
        const char* what;
        bool europe;
        std::optional<int> storedAge, storedPersonal;
        int age;           // stored afterwards
        bool sdkPersonal;  // what the SDK is told
        int ageSent;       // the number of "0079 Player Age "
        const char* personalEvent;
    };
    const Case cases[] = {
        {"outside the EU, first launch",
         false,
         {},
         {},
         18,
         true,
         0,
         "0080 QeltConfig.setPersonalizedAdAgree(true)"},
        {"outside the EU, ads chosen off earlier", false, 30, 0, 18, true, 0,
         "0080 QeltConfig.setPersonalizedAdAgree(true)"},
        {"in the EU, 16 given earlier, ads off", true, 16, 0, 16, false, 16,
         "QeltConfig.setPersonalizedAdAgree(false)"},
        {"in the EU, 30 given earlier, ads on", true, 30, 1, 30, true, 30,
         "0080 QeltConfig.setPersonalizedAdAgree(true)"},
    };
    testsdk::RemoteValues remote;
    remote.failGameCount = 5;
    remote.playGameTime = 3;
    remote.startGameCount = 6;
    remote.breakThroughSuccessCount = 7;
    remote.breakThroughFailCount = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = StoreWith(c.storedAge, c.storedPersonal);
        LaunchWith(c.europe, store, remote);
        EXPECT_EQ(Gm()->gameState, GameState::Start);
        EXPECT_FALSE(OnScreen(kPanel));
        EXPECT_EQ(hometest::Focus(), UIPanelType::StartPanel);
        EXPECT_EQ(store->GetInt(PlayerInfoKey::PlayerAgeKey), c.age);
        // The stored personalised-ads choice is never changed by passing.
        EXPECT_EQ(store->HasKey(PlayerInfoKey::PersonalizedAdAgreeKey),
                  c.storedPersonal.has_value());
        EXPECT_EQ(sdk->ConsentAgreeCalls(), 1);
        EXPECT_EQ(sdk->PersonalizedAdAgree(), c.sdkPersonal);
        EXPECT_TRUE(sdk->Sent(c.personalEvent));
        EXPECT_EQ(MethodOf("0060 AgreeGDPR"), "logEventThenFlushBeforeAgree");
        EXPECT_EQ(NumberOf("0079 Player Age "), c.ageSent);
        EXPECT_FALSE(sdk->RewardPreloads().empty()) << "ads are preloaded";
        // The remote thresholds, read into the profile (the play time in seconds).
        EXPECT_EQ(Info()->CloudGameOverNum, 5);
        EXPECT_EQ(Info()->CloudGameTime, 180);
        EXPECT_EQ(Info()->CloudGameStartNum, 6);
        EXPECT_EQ(Info()->CloudClearLevelNum, 7);
        EXPECT_EQ(Info()->CloudLevelGameOver, 8);
    }
}

TEST_F(Consent, AEuropeanFirstLaunchWaitsUntilTheSliderSaysSixteen) {
    auto store = StoreWith({}, {});
    LaunchWith(true, store);
    EXPECT_EQ(Gm()->gameState, GameState::GDPR);
    EXPECT_TRUE(OnScreen(kPanel));
    EXPECT_EQ(hometest::TextAt(kCanvas + kAgeText), "0");
    EXPECT_TRUE(OnScreen(kCover)) << "the accept button starts covered";
    EXPECT_FALSE(Ui("GDPRPanel/Bg2")->activeSelf());
    EXPECT_EQ(sdk->ConsentAgreeCalls(), 0);
    EXPECT_FALSE(sdk->Sent("0060 AgreeGDPR"));

    // Waiting: the game stays in GDPR, the Back key does nothing, a covered accept neither.
    game->Frames(kSecond);
    game->Press(engine::KeyCode::Escape);
    game->Frames(kSecond);
    EXPECT_EQ(Gm()->gameState, GameState::GDPR);
    EXPECT_FALSE(ExitePanel::Instance()->IsOnScreen());
    Tap(kAccept);
    EXPECT_EQ(Gm()->gameState, GameState::GDPR);

    // A real drag on the slider moves the age and uncovers the button past 16...
    DragAge(0.05f, 0.40f);
    EXPECT_GE(Panel()->age, 38);
    EXPECT_LE(Panel()->age, 41);
    EXPECT_EQ(hometest::TextAt(kCanvas + kAgeText), std::to_string(Panel()->age));
    EXPECT_FALSE(Ui(kCover)->activeSelf());
    // ...and back below it covers it again.
    DragAge(0.40f, 0.10f);
    EXPECT_TRUE(Ui(kCover)->activeSelf());

    // The edge: 15.9 counts as 15 and keeps the button covered; 16 uncovers it.
    struct Edge {
        float value;
        int age;
        bool covered;
    };
    for (const Edge& e : {Edge{15.9f, 15, true}, Edge{16.0f, 16, false}}) {
        SCOPED_TRACE(e.value);
        AgeSlider()->SetValue(e.value);
        EXPECT_EQ(Panel()->age, e.age);
        EXPECT_EQ(hometest::TextAt(kCanvas + kAgeText), std::to_string(e.age));
        EXPECT_EQ(Ui(kCover)->activeSelf(), e.covered);
        if (e.covered) {
            Tap(kAccept);
            EXPECT_EQ(Gm()->gameState, GameState::GDPR) << "accepting at 15 does nothing";
            EXPECT_FALSE(store->HasKey(PlayerInfoKey::PlayerAgeKey));
        }
    }

    AndroidToast::ClearShown();
    Tap(kAccept);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_FALSE(OnScreen(kPanel));
    EXPECT_EQ(store->GetInt(PlayerInfoKey::PlayerAgeKey), 16);
    EXPECT_EQ(sdk->ConsentAgreeCalls(), 1);
    EXPECT_EQ(sdk->PersonalizedAdAgree(), true);
    EXPECT_EQ(MethodOf("0060 AgreeGDPR"), "logEventThenFlushBeforeAgree");
    EXPECT_EQ(NumberOf("0079 Player Age "), 16);
    EXPECT_GE(sdk->BannerLoads(), 1);
    EXPECT_FALSE(sdk->RewardPreloads().empty());
    // The consent screen signs the player in (no game-services client here: it fails).
    EXPECT_EQ(AndroidToast::Shown(), (std::vector<std::string>{"connection failure"}));
    game->Frames(kSecond);
    EXPECT_EQ(hometest::Focus(), UIPanelType::StartPanel);
    EXPECT_TRUE(OnScreen("StartPanel/StartButton"));

    // The next launch does not ask again.
    LaunchWith(true, store);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_FALSE(OnScreen(kPanel));
}

TEST_F(Consent, TheSwitchStoresTheChoiceAndAcceptingPassesIt) {
    auto store = StoreWith({}, {});
    LaunchWith(true, store);
    ASSERT_TRUE(OnScreen(kPanel));
    EXPECT_FALSE(Ui(kOff)->activeSelf()) << "on by default";

    sdk->ClearRecords();
    Tap(kOn);  // switched off
    EXPECT_TRUE(Ui(kOff)->activeSelf());
    EXPECT_EQ(store->GetInt(PlayerInfoKey::PersonalizedAdAgreeKey), 0);
    EXPECT_EQ(sdk->PersonalizedAdAgree(), false);
    EXPECT_TRUE(sdk->Sent("0080 QeltConfig.setPersonalizedAdAgree(false)"));
    Tap(kOff);  // on again
    EXPECT_FALSE(Ui(kOff)->activeSelf());
    EXPECT_EQ(store->GetInt(PlayerInfoKey::PersonalizedAdAgreeKey), 1);
    EXPECT_EQ(sdk->PersonalizedAdAgree(), true);
    Tap(kOn);  // and off for good

    AgeSlider()->SetValue(42);
    hometest::LogLines log;
    Tap(kAccept);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_EQ(sdk->PersonalizedAdAgree(), false) << "the switch's state is passed on accepting";
    EXPECT_TRUE(log.Has("欧盟用户:未接受个性化广告并关闭"));
    EXPECT_EQ(store->GetInt(PlayerInfoKey::PlayerAgeKey), 42);

    // The next launch passes the stored choice to the SDK again.
    LaunchWith(true, store);
    EXPECT_FALSE(OnScreen(kPanel));
    EXPECT_EQ(sdk->PersonalizedAdAgree(), false);
    EXPECT_TRUE(sdk->Sent("QeltConfig.setPersonalizedAdAgree(false)"));
}

TEST_F(Consent, PolicyButtonsOpenTheDocumentsAndCloseQuitsTheGame) {
    LaunchWith(true, StoreWith({}, {}));
    ASSERT_TRUE(OnScreen(kPanel));
    const PrivacyAddress address = GameSettings::Load().privacy;
    {
        hometest::LogLines log;
        Tap(std::string(Paths::kConsentLeft));
        Tap(std::string(Paths::kConsentRight));
        EXPECT_TRUE(log.Has("going to open lnk:" + PrivacyUrl::Build(address, 7)));
        EXPECT_TRUE(log.Has("going to open lnk:" + PrivacyUrl::Build(address, 9)));
        EXPECT_TRUE(log.Has("/policy/uri?packageName="));
    }
    EXPECT_EQ(Gm()->gameState, GameState::GDPR) << "reading the documents keeps the screen";

    engine::Application::ResetQuit();
    Tap(std::string(Paths::kConsentClose));
    EXPECT_EQ(MethodOf("0059 CancelGDPR"), "logEventThenFlushBeforeAgree");
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ResetQuit();
}

// Mend: the screen is passed, but an age is stored only from the player or from the SDK's
// answer that the player is outside the European Union.
TEST_F(Consent, WithoutAnAnswerFromTheSdkTheScreenIsPassedWithoutStoringAnAge) {
    auto store = StoreWith({}, {});
    LaunchWith(std::nullopt, store);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_FALSE(OnScreen(kPanel));
    EXPECT_EQ(hometest::Focus(), UIPanelType::StartPanel);
    EXPECT_FALSE(store->HasKey(PlayerInfoKey::PlayerAgeKey));
    EXPECT_EQ(Info()->PlayerAge(), 0);
    EXPECT_EQ(Info()->CloudGameOverNum, 2) << "the thresholds keep their defaults";
    EXPECT_EQ(Info()->CloudGameTime, 120);

    // So a later launch with the SDK there still asks a European player.
    LaunchWith(true, store);
    EXPECT_EQ(Gm()->gameState, GameState::GDPR);
    EXPECT_TRUE(OnScreen(kPanel));
}
