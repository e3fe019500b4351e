// The ad overlay driven through the engine's loop, headless (nothing paints unless a test
// asks): the countdown on the game clock, the close button of each kind (early, watched to
// the end, through the button, Close() and the Back key), clicks on the body, the card taking
// the input from the game (the real scene's start button included), and the banner strip.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Overlay.h"
#include "game/flow/GameManager.h"
#include "platform/sdk/AdCardOverlay.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/HomeTestSupport.h"

namespace {

using engine::Input;
using engine::PointerEvent;
using engine::Vector2;
using platform::sdk::AdCardOverlay;
using CardKind = AdCardOverlay::Kind;

constexpr int kCardSecond = 60;  // frames
constexpr Vector2 kScreen{720, 1280};

Vector2 CardCentre(const engine::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Runs frames through the engine's loop, with the frame's input.
void Tick(engine::InputFrame frame = {}) {
    engine::Loop::Tick(frame);
}
void CardFrames(int n) {
    for (int i = 0; i < n; ++i) Tick();
}
void Pointer(PointerEvent::Kind kind, Vector2 at, int id = 3) {
    engine::InputFrame frame;
    frame.Pointer(kind, id, at);
    Tick(frame);
}
// A finger down on one frame and up on the next.
void TapAt(Vector2 at, int id = 3) {
    Pointer(PointerEvent::Kind::Down, at, id);
    Pointer(PointerEvent::Kind::Up, at, id);
}
void PressBack() {
    engine::InputFrame frame;
    frame.keysDown.push_back(engine::KeyCode::Escape);
    Tick(frame);
}

// What the card's listeners heard.
struct CardHeard {
    int taps = 0;
    std::vector<bool> closed;  // watchedToEnd of each close
    AdCardOverlay::Events Events() {
        return {.tapped = [this] { ++taps; }, .closed = [this](bool w) { closed.push_back(w); }};
    }
};

class AdCard : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        Input::Reset();
        engine::Screen::width = 720;
        engine::Screen::height = 1280;
        engine::Overlays::Add(&overlay);
    }
    void TearDown() override { Input::Reset(); }

    void Show(CardKind kind, double seconds = -1) {
        if (seconds < 0) seconds = kind == CardKind::Rewarded ? 5 : 3;
        overlay.ShowCard(kind, kind == CardKind::Rewarded ? "revive" : "level_end", seconds,
                         heard.Events());
    }

    AdCardOverlay overlay;
    CardHeard heard;
};

TEST_F(AdCard, CountsDownOnTheGameClockAndStaysUpUntilClosed) {
    struct Case {
        CardKind kind;
        double seconds;
    };
    for (const Case c : {Case{CardKind::Rewarded, 5}, Case{CardKind::Interstitial, 3},
                         Case{CardKind::Rewarded, 2.5}, Case{CardKind::Interstitial, 0}}) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << static_cast<int>(c.kind) << ", " << c.seconds << " s");
        engine::Time::Reset();
        CardFrames(10);  // the card comes up some way into the run
        Show(c.kind, c.seconds);
        ASSERT_TRUE(overlay.CardUp());
        EXPECT_DOUBLE_EQ(overlay.SecondsLeft(), c.seconds);
        const int total = static_cast<int>(std::lround(c.seconds * kCardSecond));
        for (int f = 1; f <= total + kCardSecond; ++f) {
            Tick();
            const double want = std::max(0.0, c.seconds - f / 60.0);
            ASSERT_NEAR(overlay.SecondsLeft(), want, 1e-6) << "frame " << f;
            ASSERT_TRUE(overlay.CardUp()) << "a card waits to be closed";
            // A rewarded video may be closed all along; an interstitial once it has run out.
            ASSERT_EQ(overlay.CloseShown(), c.kind == CardKind::Rewarded || want == 0) << f;
        }
        overlay.Close();
        EXPECT_FALSE(overlay.CardUp());
        EXPECT_EQ(overlay.SecondsLeft(), 0);
    }
    EXPECT_EQ(heard.closed, (std::vector<bool>{true, true, true, true}));
}

TEST_F(AdCard, AClockStartedAgainCountsTheCardFromItsFullLength) {
    CardFrames(600);
    Show(CardKind::Rewarded, 5);
    CardFrames(2 * kCardSecond);
    EXPECT_NEAR(overlay.SecondsLeft(), 3, 1e-6);
    engine::Time::Reset();  // a new run: the clock is back at 0, far behind the card's start
    EXPECT_NEAR(overlay.SecondsLeft(), 5, 1e-6);
    CardFrames(kCardSecond);
    EXPECT_NEAR(overlay.SecondsLeft(), 4, 1e-6) << "counts on from the new clock";
}

// Closing by the close button, by Close() and by the Back key is the same thing: early, a
// rewarded video pays nothing and an interstitial does not close at all.
TEST_F(AdCard, ClosesEarlyOrWatchedToTheEndByEveryWay) {
    enum class Way { Call, Button, Back };
    struct Case {
        CardKind kind;
        int framesBefore;
        bool closes;
        bool watched;
    };
    const Case cases[] = {
        {CardKind::Rewarded, 1, true, false},
        {CardKind::Rewarded, 5 * kCardSecond - 1, true, false},  // a frame short of the end
        {CardKind::Rewarded, 5 * kCardSecond, true, true},
        {CardKind::Rewarded, 9 * kCardSecond, true, true},
        {CardKind::Interstitial, 1, false, false},
        {CardKind::Interstitial, 3 * kCardSecond - 1, false, false},
        {CardKind::Interstitial, 3 * kCardSecond, true, true},
    };
    for (const Way way : {Way::Call, Way::Button, Way::Back}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "way " << static_cast<int>(way) << ", kind " << static_cast<int>(c.kind)
                         << ", after " << c.framesBefore << " frames");
            engine::Time::Reset();
            CardHeard h;
            overlay.ShowCard(c.kind, "p", c.kind == CardKind::Rewarded ? 5 : 3, h.Events());
            // The tap (down and up within one frame) and the key come framesBefore frames
            // after the card.
            if (way == Way::Call) {
                CardFrames(c.framesBefore);
                overlay.Close();
            } else if (way == Way::Button) {
                CardFrames(c.framesBefore - 1);
                engine::InputFrame tap;
                tap.Pointer(PointerEvent::Kind::Down, 3, CardCentre(overlay.CloseButton(kScreen)));
                tap.Pointer(PointerEvent::Kind::Up, 3, CardCentre(overlay.CloseButton(kScreen)));
                Tick(tap);
            } else {
                CardFrames(c.framesBefore - 1);
                PressBack();
            }
            EXPECT_EQ(overlay.CardUp(), !c.closes);
            if (c.closes) {
                EXPECT_EQ(h.closed, std::vector<bool>{c.watched});
            } else {
                EXPECT_TRUE(h.closed.empty());
                CardFrames(3 * kCardSecond);  // the countdown runs out: now it closes
                overlay.Close();
                EXPECT_EQ(h.closed, std::vector<bool>{true});
            }
            EXPECT_EQ(h.taps, 0);
            overlay.Close();  // no card: nothing happens
            EXPECT_EQ(h.closed.size(), 1u);
        }
    }
}

TEST_F(AdCard, TappingTheBodyIsAClickEachTime) {
    Show(CardKind::Rewarded);
    const engine::Rect body = overlay.CardBody(kScreen);
    const engine::Rect close = overlay.CloseButton(kScreen);
    TapAt(CardCentre(body));
    TapAt({body.x + 5, body.y + 5});
    EXPECT_EQ(heard.taps, 2);
    overlay.Tap();
    EXPECT_EQ(heard.taps, 3);
    EXPECT_TRUE(overlay.CardUp()) << "a click leaves the video playing";

    // Not clicks: a tap on the top bar, beside the close button; a press that went down on
    // the body and lifted on the close button (neither a click nor a close), and the other
    // way round.
    TapAt({close.x - 200, CardCentre(close).y});
    Pointer(PointerEvent::Kind::Down, CardCentre(body));
    Pointer(PointerEvent::Kind::Move, CardCentre(close));
    Pointer(PointerEvent::Kind::Up, CardCentre(close));
    Pointer(PointerEvent::Kind::Down, CardCentre(close));
    Pointer(PointerEvent::Kind::Up, CardCentre(body));
    // A press taken away by the system.
    Pointer(PointerEvent::Kind::Down, CardCentre(body));
    Pointer(PointerEvent::Kind::Cancel, CardCentre(body));
    EXPECT_EQ(heard.taps, 3);
    EXPECT_TRUE(overlay.CardUp());
    EXPECT_TRUE(heard.closed.empty());

    overlay.Close();
    overlay.Tap();  // no card
    TapAt(CardCentre(body));
    EXPECT_EQ(heard.taps, 3);
}

TEST_F(AdCard, ListenersMayCloseTheCardOrShowTheNextOne) {
    // A click that closes the card (an SDK that ends the ad on a click), from within the
    // input pass.
    CardHeard first;
    AdCardOverlay::Events events = first.Events();
    events.tapped = [&] {
        ++first.taps;
        overlay.Close();
    };
    overlay.ShowCard(CardKind::Rewarded, "a", 5, events);
    TapAt(CardCentre(overlay.CardBody(kScreen)));
    EXPECT_EQ(first.taps, 1);
    EXPECT_EQ(first.closed, std::vector<bool>{false});
    EXPECT_FALSE(overlay.CardUp());

    // A close that puts the next card up.
    CardHeard second, third;
    events = second.Events();
    events.closed = [&](bool watched) {
        second.closed.push_back(watched);
        overlay.ShowCard(CardKind::Interstitial, "next", 3, third.Events());
    };
    overlay.ShowCard(CardKind::Rewarded, "b", 5, events);
    CardFrames(5 * kCardSecond);
    TapAt(CardCentre(overlay.CloseButton(kScreen)));
    EXPECT_EQ(second.closed, std::vector<bool>{true});
    ASSERT_TRUE(overlay.CardUp());
    EXPECT_EQ(overlay.CardKind(), CardKind::Interstitial);
    EXPECT_EQ(overlay.Placement(), "next");
    EXPECT_NEAR(overlay.SecondsLeft(), 3, 1e-6);

    // A card shown over one still up closes the old one first, as its button would.
    overlay.ShowCard(CardKind::Rewarded, "c", 5, second.Events());
    EXPECT_EQ(third.closed, std::vector<bool>{false}) << "every card gets its closed()";
    EXPECT_EQ(overlay.Placement(), "c");
}

TEST_F(AdCard, ALengthThatIsNoNumberOfSecondsGivesTheKindsOwn) {
    struct Case {
        CardKind kind;
        double seconds;
        double shown;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case c : {Case{CardKind::Rewarded, nan, 5}, Case{CardKind::Interstitial, -inf, 3},
                         Case{CardKind::Interstitial, inf, 3}, Case{CardKind::Rewarded, -2, 5}}) {
        SCOPED_TRACE(c.seconds);
        hometest::LogLines log;
        overlay.ShowCard(c.kind, "p", c.seconds, heard.Events());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Has("ad card"));
        EXPECT_DOUBLE_EQ(overlay.SecondsLeft(), c.shown);
        overlay.Close();
        CardFrames(static_cast<int>(c.shown) * kCardSecond);
        overlay.Close();
        EXPECT_FALSE(overlay.CardUp());
    }
}

// ---- input -----------------------------------------------------------------------------------

TEST_F(AdCard, TheCardTakesTheInputTheGameSeesNone) {
    Show(CardKind::Rewarded);
    Pointer(PointerEvent::Kind::Down, {360, 700});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Pointer(PointerEvent::Kind::Move, {300, 650});
    Pointer(PointerEvent::Kind::Up, {300, 650});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    for (const engine::KeyCode key : {engine::KeyCode::Space, engine::KeyCode::Return,
                                      engine::KeyCode::A, engine::KeyCode::Escape}) {
        engine::InputFrame frame;
        frame.keysDown.push_back(key);
        Tick(frame);
        EXPECT_FALSE(Input::GetKeyDown(key)) << engine::KeyName(key);
    }
    EXPECT_FALSE(overlay.CardUp()) << "the Back key closes a rewarded video early";
    EXPECT_EQ(heard.closed, std::vector<bool>{false});
    Show(CardKind::Rewarded);

    // The tap that closes the card: neither it nor the rest of its frame reaches the game.
    engine::InputFrame frame;
    frame.Pointer(PointerEvent::Kind::Down, 3, CardCentre(overlay.CloseButton(kScreen)));
    Tick(frame);
    frame.Clear();
    frame.Pointer(PointerEvent::Kind::Up, 3, CardCentre(overlay.CloseButton(kScreen)));
    frame.Pointer(PointerEvent::Kind::Down, 4, {360, 640});
    Tick(frame);
    EXPECT_FALSE(overlay.CardUp());
    EXPECT_EQ(Input::touchCount(), 0);

    // With the card gone the game has its input back.
    Pointer(PointerEvent::Kind::Down, {360, 640}, 5);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    engine::InputFrame back;
    back.keysDown.push_back(engine::KeyCode::Escape);
    Tick(back);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
}

TEST_F(AdCard, FingersOfTheGameLiftInTheGameAndFingersOfTheCardNever) {
    // A finger held on the game when the card comes up: its moves are the card's, but its
    // lifting reaches the game, which would otherwise hold it down for ever.
    Pointer(PointerEvent::Kind::Down, {200, 300}, 1);
    ASSERT_EQ(Input::touchCount(), 1);
    Show(CardKind::Interstitial);
    Pointer(PointerEvent::Kind::Move, {260, 300}, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary) << "the move was taken";
    Pointer(PointerEvent::Kind::Up, {260, 300}, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Tick();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));

    // A finger that went down on the card and lifts after the card was closed (by the SDK
    // while it was held): the game sees nothing of it, while a new finger reaches the game.
    Pointer(PointerEvent::Kind::Down, CardCentre(overlay.CardBody(kScreen)), 2);
    CardFrames(3 * kCardSecond);
    overlay.Close();
    ASSERT_FALSE(overlay.CardUp());
    engine::InputFrame frame;
    frame.Pointer(PointerEvent::Kind::Move, 2, {100, 100});
    frame.Pointer(PointerEvent::Kind::Down, 6, {500, 500});
    Tick(frame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 6);
    Pointer(PointerEvent::Kind::Up, {100, 100}, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    EXPECT_EQ(heard.taps, 0) << "lifted after the card had gone";
}

// The real scene under a card: the start button under it does not start a run.
TEST(AdCardOverTheGame, TheGameUnderTheCardIsNotTouched) {
    hometest::HomeGame game(hometest::AdultProfile());
    game.Launch();
    AdCardOverlay overlay;
    engine::Overlays::Add(&overlay);
    CardHeard heard;
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Start);
    overlay.ShowCard(CardKind::Interstitial, "home", 3, heard.Events());
    game.Tap("UI/Canvas/StartPanel/StartButton");
    game.Frames(kCardSecond);
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Start);
    game.Frames(2 * kCardSecond);
    overlay.Close();
    ASSERT_EQ(heard.closed, std::vector<bool>{true});
    game.Tap("UI/Canvas/StartPanel/StartButton");
    EXPECT_NE(GameManager::Instance()->gameState, GameState::Start) << "the button works again";
}

// ---- the banner and the drawing ---------------------------------------------------------------

TEST_F(AdCard, TheBannerShowsAtTheBottomWhileSetAndTakesNoInput) {
    engine::DrawList2D list;
    overlay.Paint(list, kScreen);
    EXPECT_TRUE(list.Empty()) << "nothing up, nothing drawn";

    overlay.SetBanner(true);
    EXPECT_TRUE(overlay.BannerUp());
    EXPECT_FALSE(overlay.Modal());
    EXPECT_LT(overlay.Order(), 500) << "under the game-services screens";
    overlay.Paint(list, kScreen);
    ASSERT_FALSE(list.Empty());
    const engine::Rect strip = AdCardOverlay::BannerStrip(kScreen);
    EXPECT_EQ(strip.y, 0);
    EXPECT_EQ(strip.width, kScreen.x);
    EXPECT_GT(strip.height, 60);
    EXPECT_LT(strip.height, 160);
    for (const engine::DrawItem2D& item : list.Items()) {
        const engine::Rect b = item.Bounds();
        EXPECT_GE(b.y, strip.y - 0.5f);
        EXPECT_LE(b.y + b.height, strip.y + strip.height + 0.5f);
    }
    // Taps on the strip reach the game.
    Pointer(PointerEvent::Kind::Down, CardCentre(strip));
    EXPECT_EQ(Input::touchCount(), 1);
    Pointer(PointerEvent::Kind::Up, CardCentre(strip));

    // Under a card the banner is hidden, and back after it.
    Show(CardKind::Rewarded);
    EXPECT_GT(overlay.Order(), 500);
    list.Clear();
    overlay.Paint(list, kScreen);
    const std::size_t cardItems = list.Items().size();
    EXPECT_EQ(list.Items()[0].Bounds(), (engine::Rect{0, 0, kScreen.x, kScreen.y}))
        << "the card's backdrop covers the screen";
    overlay.Close();
    list.Clear();
    overlay.Paint(list, kScreen);
    EXPECT_NE(list.Items().size(), cardItems);
    EXPECT_LE(list.Items()[0].Bounds().height, strip.height + 0.5f);

    overlay.SetBanner(false);
    EXPECT_FALSE(overlay.BannerUp());
    list.Clear();
    overlay.Paint(list, kScreen);
    EXPECT_TRUE(list.Empty());
}

bool HasText(const engine::DrawList2D& list, std::string_view text) {
    for (const engine::DrawItem2D& item : list.Items())
        if (item.kind == engine::DrawItem2D::Kind::Text && item.text == text) return true;
    return false;
}

TEST_F(AdCard, TheCardShowsItsTitlePlacementCountdownAndCloseButton) {
    struct Case {
        CardKind kind;
        const char* title;
    };
    for (const Case c : {Case{CardKind::Rewarded, "Sponsored video"},
                         Case{CardKind::Interstitial, "Advertisement"}}) {
        SCOPED_TRACE(c.title);
        engine::Time::Reset();
        Show(c.kind);
        const int seconds = c.kind == CardKind::Rewarded ? 5 : 3;
        engine::DrawList2D list;
        for (int left = seconds; left >= 1; --left) {
            list.Clear();
            overlay.Paint(list, kScreen);
            EXPECT_TRUE(HasText(list, c.title));
            EXPECT_TRUE(HasText(list, overlay.Placement()));
            EXPECT_TRUE(HasText(list, std::to_string(left))) << left << " s left";
            EXPECT_EQ(HasText(list, "\xC3\x97"), c.kind == CardKind::Rewarded)
                << "the close button";
            CardFrames(kCardSecond);
        }
        list.Clear();
        overlay.Paint(list, kScreen);
        EXPECT_TRUE(HasText(list, "\xC3\x97")) << "run out: the close button is there";
        EXPECT_FALSE(HasText(list, "1"));
        // Everything on a narrow screen stays on it.
        const Vector2 narrow{480, 1000};
        list.Clear();
        overlay.Paint(list, narrow);
        for (const engine::DrawItem2D& item : list.Items()) {
            const engine::Rect b = item.Bounds();
            const bool clipped = item.clip.width > 0;
            if (clipped) continue;
            EXPECT_GE(b.x, -0.5f);
            EXPECT_LE(b.x + b.width, narrow.x + 0.5f);
        }
        overlay.Close();
    }
}

TEST_F(AdCard, PaintingACardFrameAfterFrameAllocatesNothing) {
    Show(CardKind::Rewarded);
    overlay.SetBanner(true);
    engine::DrawList2D list;
    list.Reserve(1024);
    // The first frame bakes the textures and wakes the loop's statics.
    Tick();
    overlay.Paint(list, kScreen);
    std::size_t allocations = 0;
    {
        AllocationCounter counter;
        for (int f = 0; f < 7 * kCardSecond; ++f) {
            Tick();
            list.Clear();
            overlay.Paint(list, kScreen);
        }
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
