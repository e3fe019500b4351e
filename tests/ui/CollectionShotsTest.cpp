// Pictures of the collection under Xvfb, into <build dir>/screens/: the ball page of each
// group, the unlock dialog, the show-model dialog, and the close-up at a death (just after
// it and behind the end card). Each picture is checked where it must show the ball itself:
// the middle of a ball's cell is not the cell's cream card (the group's icon texture drew
// the ball there), and the close-up's middle is the ball, lit, not the sky.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/ball/SphereAnim.h"
#include "game/ui/NinePatten.h"
#include "tests/support/ScreensSupport.h"
#include "tests/ui/CollectionSupport.h"

namespace {

using namespace collection;
using testimage::Picture;
using testimage::Pixel;

class ScreensCollection : public screencap::ShotsOf<CollectionScene> {
protected:
    std::string Shot(const std::string& name) {
        const std::string path = cap->Capture(name);
        EXPECT_FALSE(path.empty()) << cap->why();
        return path;
    }
    bool DrewTexture(const engine::Texture* texture) const {
        for (const engine::DrawItem2D& item : cap->list().Items())
            if (item.texture == texture) return true;
        return false;
    }
    static engine::Vector2 Centre(const std::string& path) {
        return Ui(path)->GetComponent<engine::RectTransform>()->ScreenCenter();
    }
};

int ColourDistance(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
constexpr Pixel kCream{255, 247, 229};

TEST_F(ScreensCollection, EveryGroupsBallsAreDrawnInTheirCells) {
    Launch(false);
    Info()->SetCoin(1234);
    Open();
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        Page(g);
        game->Frames(3);
        const std::string path = Shot("collect-group-" + std::to_string(g));
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(DrewTexture(Balls()->allModelList[g]->patten->texture.get()));
        const Picture picture(path);
        for (std::size_t i = 0; i < Balls()->allModelList[g]->modelItemList.size(); ++i) {
            const engine::Vector2 c = Centre(EntryPath(g, static_cast<int>(i)));
            const Pixel p = picture.At(c.x, c.y + 10);
            EXPECT_GT(ColourDistance(p, kCream), 60)
                << "ball " << i << ": (" << p.r << ", " << p.g << ", " << p.b << ")";
        }
    }
}

TEST_F(ScreensCollection, TheUnlockDialog) {
    Launch(false);
    Open();
    Entry(0, 4)->modelCoin = 120;
    Info()->SetCoin(35);
    TapEntry(0, 4);
    game->Frames(3);
    const std::string path = Shot("collect-unlock");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(cap->list().Items().size() > 0);
    EXPECT_TRUE(DrewTexture(Balls()->allModelList[0]->patten->texture.get()))
        << "the ball's icon is its cell of the grid";
    const Picture picture(path);
    const engine::Vector2 c = Centre("UnLockPanel/Bg/DisPlayImage");
    EXPECT_GT(ColourDistance(picture.At(c.x, c.y), Pixel{92, 184, 250}), 60)
        << "the ball covers the middle of its disc";
}

TEST_F(ScreensCollection, TheShowModelDialog) {
    Launch(false);
    Open();
    Info()->SetCoin(10000);
    TapEntry(2, 1);
    game->Frames(40);
    const std::string path = Shot("collect-show-model");
    ASSERT_FALSE(path.empty());
    const Picture picture(path);
    const engine::Vector2 c = Centre("ShowModelPanel/Bg/Model");
    const Pixel p = picture.At(c.x, c.y - 40);
    EXPECT_GT(p.r + p.g + p.b, 120) << "a lit ball in the middle";
}

TEST_F(ScreensCollection, TheCloseUpAtADeathIsAPortrait) {
    Launch(false);
    Mode(GameStageType::normall);
    StartRun();
    game->Frames(2 * kSecond);
    Info()->SetNowScore(1500);
    Die();
    game->Frames(20);
    const std::string path = Shot("closeup-death");
    ASSERT_FALSE(path.empty());
    const Picture picture(path);
    const Pixel middle = picture.At(360, 640);
    EXPECT_GT(middle.r + middle.g + middle.b, 200) << "the ball is lit, not a dark shape";
    // The ball does not fill the picture: the sky shows at both sides.
    const Pixel left = picture.At(30, 640), right = picture.At(690, 640);
    EXPECT_GT(ColourDistance(left, middle), 60);
    EXPECT_GT(ColourDistance(right, middle), 60);
    game->Frames(3 * kSecond);
    Shot("closeup-death-card");
}

// The start screen's soft sky at the top ends clear halfway down: no band of its colour may
// cross the screen along that edge (linear filtering once reached across the texture's wrap
// there and drew one).
TEST_F(ScreensCollection, TheStartScreenHasNoLineWhereTheTopSkyEnds) {
    Launch(false);
    game->Frames(kSecond);
    const std::string path = Shot("home-start-seam");
    ASSERT_FALSE(path.empty());
    const Picture picture(path);
    const float edge = Ui("StartPanel/TopGlow")
                           ->GetComponent<engine::RectTransform>()
                           ->ScreenRect()
                           .y;  // its bottom, from the screen's bottom
    for (int x : {20, 200, 700}) {
        const Pixel below = picture.At(x, static_cast<int>(edge) - 4);
        for (int dy = 0; dy <= 4; ++dy) {
            const Pixel at = picture.At(x, static_cast<int>(edge) + dy);
            EXPECT_LT(ColourDistance(at, below), 24)
                << "x " << x << ", " << dy << " px above the edge: (" << at.r << ", " << at.g
                << ", " << at.b << ") against (" << below.r << ", " << below.g << ", " << below.b
                << ")";
        }
    }
}

}  // namespace
