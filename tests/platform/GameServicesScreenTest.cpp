// ctest-label: thread
// The stand-in's built-in screens as overlays, driven through the engine's loop: modal while
// open (the game sees no pointer and no Back key), closed by the close button, a tap outside
// the card or the Back key, scrolled by a drag; what the achievements and leaderboard cards
// draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Overlay.h"
#include "engine/social/Social.h"
#include "engine/store/MemoryStore.h"
#include "platform/gameservices/AchievementCatalogue.h"
#include "platform/gameservices/GameServices.h"
#include "tests/platform/GameServicesTestSupport.h"

namespace {

namespace gs = platform::gameservices;
using engine::Input;
using engine::Social;
using engine::Vector2;
using gameservicestest::Frames;
using gameservicestest::Press;
using gameservicestest::Tap;
using Screen = gs::GameServicesScreen;

bool Listed(const engine::Overlay* overlay) {
    const auto& all = engine::Overlays::All();
    return std::find(all.begin(), all.end(), overlay) != all.end();
}

Vector2 Centre(const engine::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

class BuiltInScreens : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        Social::DiscardPending();
        engine::Screen::width = 720;
        engine::Screen::height = 1280;
        client = gs::Register(store);
        bool signedIn = false;
        Social::Authenticate([&](bool ok) { signedIn = ok; });
        Frames(60);
        ASSERT_TRUE(signedIn);
    }
    void TearDown() override {
        Social::SetClient(nullptr);
        Social::DiscardPending();
        engine::Input::Reset();
    }

    Screen& TheScreen() { return client->Screen(); }
    Vector2 Size() const { return {720, 1280}; }
    Screen::Layout Layout() const { return Screen::LayoutFor(Size()); }

    // The texts the open screen draws this frame.
    std::vector<std::string> Texts(Vector2 size = {720, 1280}) {
        engine::DrawList2D list;
        engine::Overlays::Paint(list, size);
        std::vector<std::string> texts;
        for (const auto& item : list.Items())
            if (item.kind == engine::DrawItem2D::Kind::Text) texts.emplace_back(item.text);
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void Report(const std::string& id, double percent) {
        Social::ReportProgress(id, percent, {});
        Frames(2);
    }

    std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
    std::shared_ptr<gs::LocalGameServices> client;
};

// Open, the screen takes every pointer and the Back key; each way of closing gives the game
// its input back from the next frame on.
TEST_F(BuiltInScreens, ModalWhileOpenAndEachWayOfClosingHandsInputBack) {
    enum class Way { CloseButton, TapOutside, BackKey };
    for (Way way : {Way::CloseButton, Way::TapOutside, Way::BackKey}) {
        SCOPED_TRACE(static_cast<int>(way));
        Social::ShowAchievementsUI();
        ASSERT_TRUE(TheScreen().IsOpen());
        EXPECT_TRUE(Listed(&TheScreen()));

        // A finger anywhere, and the Back key: the game sees neither.
        engine::InputFrame frame;
        frame.Pointer(engine::PointerEvent::Kind::Down, 1, {360, 640});
        frame.Pointer(engine::PointerEvent::Kind::Up, 1, {360, 640});
        engine::Loop::Tick(frame);
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(TheScreen().IsOpen()) << "a tap on the card keeps it open";

        switch (way) {
            case Way::CloseButton:
                Tap(Centre(Layout().closeButton));
                break;
            case Way::TapOutside:
                Tap({8, 8});
                break;
            case Way::BackKey: {
                engine::InputFrame back;
                back.keysDown.push_back(engine::KeyCode::Escape);
                engine::Loop::Tick(back);
                EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape))
                    << "the Back key that closes the screen does not reach the game";
                Frames(1);
                break;
            }
        }
        EXPECT_FALSE(TheScreen().IsOpen());
        EXPECT_FALSE(Listed(&TheScreen())) << "off the overlay list once closed";
        EXPECT_TRUE(Texts().empty());

        // The game has its input again.
        engine::InputFrame after;
        after.Pointer(engine::PointerEvent::Kind::Down, 2, {360, 640});
        after.keysDown.push_back(engine::KeyCode::Escape);
        engine::Loop::Tick(after);
        EXPECT_EQ(Input::touchCount(), 1);
        EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
        after.Clear();
        after.Pointer(engine::PointerEvent::Kind::Up, 2, {360, 640});
        engine::Loop::Tick(after);
        Frames(1);
    }
}

// A press that goes down on the card and is lifted outside it, or a drag in the list that
// ends outside, does not close the screen; a drag scrolls the list within its ends.
TEST_F(BuiltInScreens, DragsScrollTheListAndNeverClose) {
    Social::ShowAchievementsUI();
    const Screen::Layout layout = Layout();
    const Vector2 inList = Centre(layout.list);

    engine::InputFrame frame;
    frame.Pointer(engine::PointerEvent::Kind::Down, 3, inList);
    engine::Loop::Tick(frame);
    for (float dy = 40; dy <= 400; dy += 40) {
        frame.Clear();
        frame.Pointer(engine::PointerEvent::Kind::Move, 3, {inList.x, inList.y + dy});
        engine::Loop::Tick(frame);
    }
    EXPECT_NEAR(TheScreen().Scroll(), 400, 0.5f);
    EXPECT_FALSE(Has(Texts(), "Warming Up")) << "the first row has scrolled out of view";
    // On past the end, and lifted outside the card.
    frame.Clear();
    frame.Pointer(engine::PointerEvent::Kind::Move, 3, {inList.x, inList.y + 5000});
    frame.Pointer(engine::PointerEvent::Kind::Up, 3, {2, 1279});
    engine::Loop::Tick(frame);
    EXPECT_TRUE(TheScreen().IsOpen());
    const float rows = static_cast<float>(gs::Achievements().size());
    EXPECT_NEAR(TheScreen().Scroll(), rows * 110 - 868, 0.5f) << "stops at the last row";
    EXPECT_TRUE(Has(Texts(), "Perfect Flow"));

    // Down on the card, up outside it: not a tap outside.
    frame.Clear();
    frame.Pointer(engine::PointerEvent::Kind::Down, 4, Centre(layout.header));
    engine::Loop::Tick(frame);
    frame.Clear();
    frame.Pointer(engine::PointerEvent::Kind::Up, 4, {4, 4});
    engine::Loop::Tick(frame);
    EXPECT_TRUE(TheScreen().IsOpen());

    // Opening again starts at the top.
    Social::ShowAchievementsUI();
    EXPECT_EQ(TheScreen().Scroll(), 0);
}

// The achievements card lists every achievement with held and progress from the client.
TEST_F(BuiltInScreens, TheAchievementsCardShowsHeldAndProgress) {
    Report("achievement_100_points", 100);
    Report("achievement_300_points", 100);
    Report("achievement_1000_points", 45);
    Social::ShowAchievementsUI();
    const auto& rows = TheScreen().AchievementRows();
    ASSERT_EQ(rows.size(), gs::Achievements().size());
    EXPECT_EQ(rows[0].title, "Warming Up");
    EXPECT_TRUE(rows[0].held && rows[1].held);
    EXPECT_FALSE(rows[2].held);
    EXPECT_EQ(rows[2].percent, 45);

    const auto texts = Texts();
    EXPECT_TRUE(Has(texts, "Achievements"));
    EXPECT_TRUE(Has(texts, "2 of 23 unlocked"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Unlocked"), 2);
    EXPECT_TRUE(Has(texts, "45%"));
    EXPECT_TRUE(Has(texts, "Score 1,000 in an endless run"));

    // Any screen size: the card keeps inside the screen, the list inside the card, and the
    // rows are cut to the list.
    for (Vector2 size : {Vector2{720, 1280}, Vector2{1920, 1080}, Vector2{360, 800}}) {
        engine::DrawList2D list;
        engine::Overlays::Paint(list, size);
        const Screen::Layout l = Screen::LayoutFor(size);
        EXPECT_GE(l.card.x, 0);
        EXPECT_GE(l.card.y, 0);
        EXPECT_LE(l.card.x + l.card.width, size.x + 0.01f);
        EXPECT_LE(l.card.y + l.card.height, size.y + 0.01f);
        EXPECT_TRUE(l.card.Contains({l.list.x, l.list.y}) &&
                    l.card.Contains({l.list.x + l.list.width - 1, l.list.y + l.list.height - 1}));
        EXPECT_TRUE(l.card.Contains(Centre(l.closeButton)));
        int rowItems = 0;
        for (const auto& item : list.Items()) {
            if (item.clip.width == 0) continue;  // the card itself
            EXPECT_EQ(item.clip, l.list);
            ++rowItems;
        }
        EXPECT_GT(rowItems, 0);
    }
}

// The leaderboard card: the local player's best, or a line for an empty board; a board the
// game does not have does not open.
TEST_F(BuiltInScreens, TheLeaderboardCardShowsTheLocalBest) {
    Social::ShowLeaderboardUI(engine::kLeaderboardGlobalRanking);
    ASSERT_TRUE(TheScreen().IsOpen());
    EXPECT_EQ(TheScreen().CurrentView(), Screen::View::Leaderboard);
    EXPECT_TRUE(TheScreen().LeaderboardEntries().empty());
    EXPECT_TRUE(Has(Texts(), "No score yet.\nFinish an endless run to set one."));
    Press(engine::KeyCode::Escape);
    ASSERT_FALSE(TheScreen().IsOpen());

    for (long long s : {800LL, 23400LL, 1200LL})
        Social::ReportScore(s, engine::kLeaderboardGlobalRanking, {});
    Frames(2);
    Social::ShowLeaderboardUI();  // the client's default board is the game's one
    ASSERT_TRUE(TheScreen().IsOpen());
    const auto texts = Texts();
    EXPECT_TRUE(Has(texts, "Leaderboard"));
    EXPECT_TRUE(Has(texts, "Global Ranking"));
    EXPECT_TRUE(Has(texts, "You"));
    EXPECT_TRUE(Has(texts, "23,400"));
    EXPECT_TRUE(Has(texts, "1"));
    Press(engine::KeyCode::Escape);

    Social::ShowLeaderboardUI("leaderboard_weekly");
    EXPECT_FALSE(TheScreen().IsOpen());
}

// Headless (the simulator) the screens only show in the log and never take the game's input.
TEST_F(BuiltInScreens, HeadlessTheScreensAreOnlyLogged) {
    std::vector<std::string> lines;
    auto old = engine::Log::SetSink(
        [&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    client = gs::Register(store, {.signInSeconds = 0, .screens = false});
    Social::Authenticate({});
    Frames(2);
    Social::ShowAchievementsUI();
    Social::ShowLeaderboardUI(engine::kLeaderboardGlobalRanking);
    engine::Log::SetSink(old);
    EXPECT_FALSE(client->Screen().IsOpen());
    EXPECT_FALSE(Listed(&client->Screen()));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("not drawn headless") != std::string::npos;
                            }),
              2);
}

}  // namespace
