// CollectionBuilder: the collection screen and its two dialogs (see the header). Laid out for
// the 720x1280 reference canvas, top of the screen first: the title and back button, the
// three tabs, the tab pages, and the video button along the bottom. The ball page shows one
// group at a time: its title and owned count, a 3 by 3 grid of entries, and arrows and dots
// to page through the groups; the group's icon grid (_9Patten) lies over its entries, so each
// entry shows its ball drawn live with its face.
#include "game/scene/CollectionBuilder.h"

#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/art/ArtUi.h"
#include "game/art/Palette.h"
#include "game/ball/DestructionAnim.h"
#include "game/ball/EmojiCtrl.h"
#include "game/scene/BallBuilder.h"
#include "game/scene/CandyKit.h"
#include "game/scene/CollectionListsBuilder.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiBuild.h"
#include "game/ui/AllModelList.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/ModelItem.h"
#include "game/ui/ModelItemList.h"
#include "game/ui/NinePatten.h"
#include "game/ui/ShowModelPanel.h"
#include "game/ui/UiCalls.h"
#include "game/ui/UnLockPanel.h"

namespace CollectionBuilder {
namespace {

using ArtUi::Icon;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;
using GameScene::kGroupSizes;
using namespace UiBuild;
using namespace CandyKit;

// Follows kGroupSizes, so adding a group there also needs a caption in kGroupNames, which is read
// with the same index, and a case in PriceOf if its balls are for sale.
constexpr int kGroups = static_cast<int>(std::size(kGroupSizes));
constexpr const char* kGroupNames[] = {"CLASSICS", "DAILY SURPRISES", "CRITTERS", "LEGENDS"};
constexpr Color kPill{0.1f, 0.12f, 0.3f, 0.55f};
constexpr Color kStageShade{0.05f, 0.06f, 0.2f, 0.86f};  // the show-model dialog's night

std::string Paren(int n) {
    return "(" + std::to_string(n) + ")";
}

// The name is the sprite's cache key, so each place that wants another size passes a name of its
// own: BallPriceGem at 34, UnlockGem at 60.
SpritePtr GemSprite(const char* name, int size) {
    return ArtUi::MakeSprite(name, ArtUi::GemPixels(size));
}

// ---- the tabs ----------------------------------------------------------------------------------

struct Tab {
    const char* name;
    const char* caption;
    Color colour;
    // A pointer to the panel's method rather than a bound callback, which lets the table be
    // constexpr; BuildTab joins it to the panel in the button's lambda.
    void (CollectPanel::*click)();
};
// The order is shared with the page names in Build, and the panel's selectBgObj and scrollList are
// filled in it too, so index 1 must mean the steps in each of them.
constexpr Tab kTabs[] = {
    {"CharactersTab", "Balls", Palette::Coral, &CollectPanel::OnCharactersButtonClick},
    {"StairsTab", "Steps", Palette::Mint, &CollectPanel::OnStairsButtonClick},
    {"ScenesTab", "Scenes", Palette::Azure, &CollectPanel::OnScencesButtonClick},
};

// Tab i: its frame holds the button (with the highlight on it) and the badge "Image".
GameObject* BuildTab(Transform* row, CollectPanel* panel, int i, GameObject*& badge) {
    // Index 1 is the middle of the row: the frames sit at x -222, 0 and 222, and being 210 wide
    // they leave 12 units between them.
    const Tab& tab = kTabs[i];
    Transform* frame = Frame(
        row, {.name = tab.name, .size = {210, 96}, .pos = {static_cast<float>(i - 1) * 222, 0}});
    GameObject* button = TextButton(
        frame, {.name = "Button", .size = {204, 88}}, tab.colour, tab.caption,
        [panel, click = tab.click] { (panel->*click)(); }, 36);
    // The highlight is a white outline with a clear middle, tinted by the image colour. At 220 by
    // 104 it reaches 8 units past the 204 by 88 button on every side, so it frames the button
    // instead of covering its caption.
    engine::Image* select =
        Image(button, {.name = "SelectBg", .size = {220, 104}},
              {.sprite = ArtUi::MakeSprite(
                   "TabSelect", ArtUi::Card(220, 104, 52, Color::clear(), Palette::White, 7)),
               .colour = Palette::Sun});
    // The ball tab starts chosen, in step with Build, which leaves page 0 in place and moves the
    // other two aside.
    select->gameObject()->SetActive(i == 0);
    engine::Image* dot =
        Image(frame, {.name = "Image", .anchor = kTopRight, .size = {40, 40}, .pos = {-12, -8}},
              {.sprite = ArtUi::MakeSprite("TabBadge",
                                           ArtUi::Disc(40, Palette::Cherry, Palette::White, 4))});
    Label(dot, {.name = "Text", .span = kFill}, {.text = "!", .fontSize = 26});
    // Two results leave this function: the badge through the reference parameter, and the
    // highlight as the return value, which Build stores in selectBgObj.
    badge = dot->gameObject();
    return select->gameObject();
}

// ---- the ball page -----------------------------------------------------------------------------

constexpr float kCell = 180;
constexpr float kGap = 12;
// Three cells and the two gaps between them: 3 * 180 + 2 * 12 = 564 units.
constexpr float kGrid = 3 * kCell + 2 * kGap;

// One set is made per ball page and lent to BuildEntry by const reference, so the entries of every
// group share the same four sprites.
struct EntryArt {
    SpritePtr card, ring, pill, gem;
};

EntryArt MakeEntryArt() {
    const int c = static_cast<int>(kCell);
    return {
        .card = ArtUi::MakeSprite("BallCell",
                                  ArtUi::Card(c, c, 30, Palette::Cream, Palette::White, 5, 10)),
        .ring = ArtUi::MakeSprite("BallChosen",
                                  ArtUi::Card(c, c, 30, Color::clear(), Palette::White, 9)),
        .pill = ArtUi::MakeSprite("BallPrice", ArtUi::Card(140, 42, 21, kPill)),
        .gem = GemSprite("BallPriceGem", 34),
    };
}

// Prices grow along each group and down the catalogue. Autoplay earns about 350 to 450 gems
// an hour (endless with and without misses, challenge), so the first classics cost a short
// session, a critter one to two hours and the dearest legend about four: each within a few
// days of play. The calendar's mystery balls (group 1) cannot be bought.
int PriceOf(int group, int ball) {
    switch (group) {
        case 0:
            // The first classic is free; the next costs 150 and ball 8 costs 500.
            return ball == 0 ? 0 : 100 + 50 * ball;
        case 2:
            // Ball 0 costs 400 and ball 8 costs 800.
            return 400 + 50 * ball;
        case 3:
            // Ball 0 costs 900 and ball 4 costs 1500.
            return 900 + 150 * ball;
        default:
            // Group 1 ends here. The 0 does not mean free: BuildEntry marks these balls with
            // isSignSphere and labels them DAILY.
            return 0;
    }
}

ModelItem* BuildEntry(Transform* items, int g, int i, const EntryArt& art) {
    // Entries run left to right, then down. Item 5 is column 2 of row 1, so its centre lies at x
    // 90 + 2 * 192 = 474 and y -90 - 192 = -282 from the grid's top left corner. _9Patten draws
    // its balls over the same cells, so both layouts must agree.
    const int col = i % 3, row = i / 3;
    GameObject* cell =
        Node(items, {.name = "Item " + Paren(i),
                     .anchor = kTopLeft,
                     .size = {kCell, kCell},
                     .pos = {kCell / 2 + col * (kCell + kGap), -kCell / 2 - row * (kCell + kGap)}});
    Image(cell, {.sprite = art.card, .hit = true});
    cell->AddComponent<engine::Button>();
    // The ring is present from the start but invisible through its alpha of 0, so showing it takes
    // a change of colour, not of the active flag. The size is added to the filled cell, which lets
    // the ring stand out by 5 units on each side.
    Image(cell, {.name = "Choose", .span = kFill, .size = {10, 10}},
          {.sprite = art.ring, .colour = Color{1, 1, 1, 0}});
    engine::Image* tag =
        Image(cell, {.name = "PriceImage", .anchor = kBottom, .size = {140, 42}, .pos = {0, 24}},
              {.sprite = art.pill});
    const bool daily = g == 1;
    // A daily ball has no price, so its tag goes without the gem, and the label below stays
    // centred instead of moving 16 units right to make room.
    if (!daily)
        Image(tag, {.name = "Gem", .anchor = kLeft, .size = {34, 34}, .pos = {24, 1}},
              {.sprite = art.gem});
    Label(tag, {.name = "Text", .span = kFill, .pos = {daily ? 0.0f : 16.0f, 0}},
          {.text = daily ? "DAILY" : "0", .fontSize = 26});
    auto* item = cell->AddComponent<ModelItem>();
    item->isSignSphere = daily;  // the calendar's mystery balls
    item->modelCoin = PriceOf(g, i);
    return item;
}

// The pages of groups, one shown at a time, with arrows and dots. The others wait beside the
// screen rather than switched off, so every entry is set up at the scene's start and every
// group's icons stay drawn.
struct Pager {
    // Pages and dots are parallel: entry p of one belongs to entry p of the other, and Open walks
    // both by the page count.
    std::vector<GameObject*> pages;
    std::vector<engine::Image*> dots;
    int current = 0;

    void Go(int by) {
        UiCalls::Click();
        // Adding the page count before the modulo keeps the sum from going negative: with four
        // pages, going back from 0 gives (0 - 1 + 4) % 4 = 3, and going on from 3 gives 0.
        Open((current + by + static_cast<int>(pages.size())) % static_cast<int>(pages.size()));
    }
    void Open(int index) {
        // Makes no click sound, unlike Go, so it can also set the first page while the screen is
        // being built.
        current = index;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            pages[p]->GetComponent<RectTransform>()->anchoredPosition = {
                static_cast<int>(p) == current ? 0.0f : CollectPanel::kPageAway, 0};
            dots[p]->color = static_cast<int>(p) == current ? Palette::Sun : Palette::Frost;
        }
    }
};

// Each ball ends up with two separate objects: a model copy under "SphereModelObjList", kept in
// the entry's modelInfo, and a live icon staged by the group's _9Patten, kept in the entry's ico.
// The ball templates must have been registered before this runs, because both are made from the
// template paths.
void BuildBallPage(engine::Scene& scene, Transform* page, CollectPanel* panel) {
    GameObject* models = scene.CreateObject("SphereModelObjList");
    GameObject* listObj = Node(page, {.name = "AllModelList", .span = kFill});
    const EntryArt art = MakeEntryArt();
    // Shared ownership, because the pager has to outlive this function: the two arrow callbacks
    // each hold a copy of the pointer.
    auto pager = std::make_shared<Pager>();
    std::vector<ModelItemList*> groups;
    for (int g = 0; g < kGroups; ++g) {
        GameObject* groupPage = Node(listObj, {.name = "GroupPage " + Paren(g), .span = kFill});
        Transform* title = Frame(
            groupPage,
            {.name = "Title " + Paren(g), .anchor = kTop, .size = {460, 90}, .pos = {0, -50}});
        Label(title, {.name = "Name", .span = kFill, .pos = {0, 14}},
              {.text = kGroupNames[g], .fontSize = 40, .outline = Palette::Ink});
        engine::Text* count = Label(
            title, {.name = "UnlockNumText", .anchor = kBottom, .size = {200, 40}, .pos = {0, 0}},
            {.text = "0/" + std::to_string(kGroupSizes[g]),
             .fontSize = 28,
             .colour = Palette::Sun,
             .outline = Palette::Ink});

        // The position is that of the grid's centre, so half its height is added to put its upper
        // edge 120 units below the top of the page, clear of the title, which ends at 95.
        Transform* grid = Frame(groupPage, {.name = "Grid " + Paren(g),
                                            .anchor = kTop,
                                            .size = {kGrid, kGrid},
                                            .pos = {0, -120 - kGrid / 2}});
        GameObject* itemsObj = Node(grid, {.name = "Items " + Paren(g), .span = kFill});
        auto* group = itemsObj->AddComponent<ModelItemList>();
        group->unlockNumLabel = count;
        // Gives the copies the path "SphereModelObjList/(g)", the same group and ball numbering as
        // the template paths.
        GameObject* groupModels = GameObject::Create(Paren(g), models->transform());
        for (int i = 0; i < kGroupSizes[g]; ++i) {
            ModelItem* item = BuildEntry(itemsObj->transform(), g, i, art);
            GameObject* model = engine::Templates::Instantiate(BallBuilder::ModelPath(g, i),
                                                               groupModels->transform());
            // Without a template there is no copy; an empty object named after the ball stands in,
            // so that modelObj is set and the lines below have something to work on.
            if (!model) model = GameObject::Create(Paren(i), groupModels->transform());
            // Parks the copy far away from the play field, since the collection shows the icon and
            // not this object.
            model->transform()->localPosition = {99999, 99999, 99999};
            item->modelInfo.modelObj = model;
            item->modelInfo.emoji = model->GetComponent<EmojiCtrl>();
            item->modelInfo.destructionAnim = model->GetComponent<DestructionAnim>();
            // Position in the list equals the ball's number; the second loop over the group relies
            // on it to pair entry i with icon i.
            group->modelItemList.push_back(item);
        }

        // The group's balls, drawn live over the entries.
        engine::Image* icons = Image(grid, {.name = "CollectModel " + Paren(g), .span = kFill},
                                     {.colour = Palette::White});
        auto* patten = icons->gameObject()->AddComponent<_9Patten>();
        // The two numbers belong together: three cells of 1.7 make a view 5.1 units wide, and 2.55
        // is half of that. Changing one alone would shift the balls off the entries beneath them.
        patten->iconSz = 2.55f;
        patten->offset = 1.7f;  // a third of the view: each ball in the middle of its cell
        // Each group has a stage of its own, 40 units from the next and far below the game, so a
        // view about 5 units wide never catches a neighbour's balls. Group 3 stands at x 120.
        patten->stageOffset = {static_cast<float>(g) * 40.0f, -1000, 0};
        // The paths have to be in place before Refresh, and the icons and cell sprites are read
        // after it. The layout is 3 by 3, so a group can hold nine balls at most.
        for (int i = 0; i < kGroupSizes[g]; ++i) patten->items[i] = BallBuilder::ModelPath(g, i);
        patten->Refresh();
        group->patten = patten;
        for (int i = 0; i < kGroupSizes[g]; ++i) {
            ModelItem* item = group->modelItemList[i];
            // An icon can be missing, in which case the entry's emoji is null as well.
            item->ico = patten->show_items[i].go;
            item->emoji = item->ico ? item->ico->GetComponent<EmojiCtrl>() : nullptr;
            item->m_sprite = patten->CellSprite(i);
            // Publishes the live picture under a name, for example "SphereICO/2/5" for ball 5 of
            // group 2, so it can be looked up without going through the entry.
            engine::SpriteRegistry::Register(
                "SphereICO/" + std::to_string(g) + "/" + std::to_string(i), item->m_sprite);
        }
        panel->collecModelList.push_back(icons->gameObject());
        pager->pages.push_back(groupPage);
        groups.push_back(group);
    }
    // Set after the loop, when the list holds the groups in catalogue order.
    listObj->AddComponent<AllModelList>()->allModelList = groups;

    // The arrows beside the title and the dots under the grid.
    IconButton(page, {.name = "PrevButton", .anchor = kTopLeft, .size = {84, 84}, .pos = {70, -50}},
               Palette::Grape, Icon::Back, [pager] { pager->Go(-1); });
    // The same arrow as on the other button, turned half round to point right.
    IconButton(
        page, {.name = "NextButton", .anchor = kTopRight, .size = {84, 84}, .pos = {-70, -50}},
        Palette::Grape, Icon::Back, [pager] { pager->Go(1); }, 180);
    // The centre of the row lies 36 units under the grid's lower edge, at 120 + 564 + 36 = 720
    // below the top of the page.
    Transform* dots = Frame(
        page, {.name = "Dots", .anchor = kTop, .size = {200, 30}, .pos = {0, -120 - kGrid - 36}});
    // Drawn white because Pager::Open tints it: Sun for the open page, Frost for the others.
    const SpritePtr dot = ArtUi::MakeSprite("PageDot", ArtUi::Disc(24, Palette::White));
    // Centres the row for whatever number of groups there is: four dots stand at x -60, -20, 20
    // and 60.
    for (int g = 0; g < kGroups; ++g)
        pager->dots.push_back(Image(dots,
                                    {.name = "Dot " + Paren(g),
                                     .size = {24, 24},
                                     .pos = {(g - (kGroups - 1) * 0.5f) * 40, 0}},
                                    {.sprite = dot}));
    // Has to wait until the dots exist, since Open colours one for each page.
    pager->Open(0);
}

// ---- the dialogs -------------------------------------------------------------------------------

template <class Panel>
Panel* Dialog(const char* name, Transform* canvas, Color shade = Palette::Shade) {
    GameObject* go = Node(canvas, {.name = name, .span = kFill});
    auto* panel = go->AddComponent<Panel>();
    // Covers the whole canvas and takes the hits, so a tap beside the dialog does not reach the
    // screen underneath.
    Image(go, {.name = "Shade", .span = kFill}, {.colour = shade, .hit = true});
    return panel;
}
// The name serves both as the node's name and as the sprite's cache key, so a second card of
// another size needs another name. The card takes hits itself, which keeps taps on it from going
// through to the shade.
Transform* Card(Parent parent, const char* name, Vector2 size) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    return Image(parent, {.name = name, .size = size},
                 {.sprite = ArtUi::MakeSprite(
                      name, ArtUi::Card(w, h, 36, Palette::Cream, Palette::White, 6, 14)),
                  .hit = true})
        ->transform();
}

// The texts and the ball picture made here are placeholders: "0", "/0" and an image without a
// sprite.
void BuildUnlock(Transform* canvas) {
    auto* unlock = Dialog<UnLockPanel>("UnLockPanel", canvas);
    Transform* c = Card(unlock, "Bg", {580, 720});
    Label(c, {.name = "Title", .anchor = kTop, .size = {520, 80}, .pos = {0, -70}},
          {.text = "NEED MORE GEMS", .fontSize = 46, .colour = Palette::Orange});
    engine::Image* display =
        Image(c, {.name = "DisPlayImage", .anchor = kTop, .size = {250, 250}, .pos = {0, -255}},
              {.sprite = ArtUi::MakeSprite("UnlockDisc",
                                           ArtUi::Disc(250, Palette::Sky, Palette::White, 8))});
    Image(display, {.name = "ICOImage", .span = kFill}, {.preserveAspect = true});
    // The gems owned, and the price after it ("35" "/120").
    Image(c, {.name = "Gem", .anchor = kTop, .size = {60, 60}, .pos = {-150, -440}},
          {.sprite = GemSprite("UnlockGem", 60)});
    engine::Text* owned = Label(c,
                                {.name = "Text",
                                 .anchor = kTop,
                                 .size = {150, 70},
                                 .pos = {-40, -440},
                                 .pivot = {0.5f, 0.5f}},
                                {.text = "0",
                                 .fontSize = 50,
                                 .colour = Palette::Cherry,
                                 .alignment = engine::TextAnchor::MiddleRight});
    // The two numbers meet at one point however many digits they have. The owned count is
    // right-aligned and its box ends at x -40 + 75 = 35; this label hangs on that right edge,
    // moved by half its own width of 180, and is left-aligned, so it starts at 35 as well.
    Label(owned->gameObject(),
          {.name = "CoinText", .anchor = kRight, .size = {180, 70}, .pos = {90, 0}},
          {.text = "/0",
           .fontSize = 50,
           .colour = Palette::Ink,
           .alignment = engine::TextAnchor::MiddleLeft});
    GameObject* watch = TextButton(
        c, {.name = "WatchButton", .anchor = kBottom, .size = {300, 100}, .pos = {-130, 90}},
        Palette::Sun, "+100", [unlock] { unlock->OnWatchButtonClick(); }, 40);
    // Icon and gem stand on either side of the "+100", which stays centred in the 300 wide button.
    IconIn(watch, Icon::Play, 40, {-105, 5});
    Image(watch, {.name = "Gem", .size = {46, 46}, .pos = {100, 4}},
          {.sprite = GemSprite("UnlockWatchGem", 46)});
    TextButton(
        c, {.name = "CloseButton", .anchor = kBottom, .size = {200, 100}, .pos = {160, 90}},
        Palette::Mint, "OK", [unlock] { unlock->OnCloseButtonClick(); }, 40);
}

engine::AnimationClipPtr TurnClip(const char* name, float seconds, float degrees) {
    auto clip = std::make_shared<engine::AnimationClip>(name, seconds, true);
    // The empty path makes the curve turn the object that carries the animator. Use whole turns
    // for `degrees`: the last key then looks like the first, and the clip can start over without a
    // visible jump.
    clip->AddCurve("", engine::AnimatedProperty::EulerZ, {{0, 0}, {seconds, degrees}});
    return clip;
}

// Children are added from back to front: the glows first, then the "Model" image over them at the
// same centre, then the button. Reordering them would put the glow in front of the ball.
void BuildShowModel(Transform* canvas) {
    auto* show = Dialog<ShowModelPanel>("ShowModelPanel", canvas, kStageShade);
    Transform* bg = Frame(show, {.name = "Bg", .size = {720, 900}});
    Label(bg, {.name = "Title", .anchor = kTop, .size = {640, 100}, .pos = {0, -40}},
          {.text = "NEW BALL!", .fontSize = 76, .colour = Palette::Sun, .outline = Palette::Ink});
    // Two glows turning either way behind the ball: a soft halo and a ring of sparkles.
    engine::Image* halo = Image(bg, {.name = "Bg (0)", .size = {640, 640}, .pos = {0, 20}},
                                {.sprite = ArtUi::MakeSprite("ShowHalo", ArtUi::Glow(256)),
                                 .colour = Color{1, 0.92f, 0.5f, 1}});
    halo->gameObject()->AddComponent<engine::Animator>()->AddState("Turn",
                                                                   TurnClip("Turn", 8, 360));
    // The frame turns and carries the sparkles with it, so one animator serves all eight.
    Transform* sparkles = Frame(bg, {.name = "Bg (1)", .size = {560, 560}, .pos = {0, 20}});
    const SpritePtr spark = ArtUi::MakeSprite("ShowSpark", ArtUi::SparklePixels(56));
    for (int k = 0; k < 8; ++k) {
        // Steps of 45 degrees round a circle of radius 250: spark 0 is at (250, 0) and spark 2 at
        // (0, 250). With half a spark added the ring reaches 278, just inside the frame's half
        // width of 280.
        const float a = 6.2831853f * static_cast<float>(k) / 8;
        Image(sparkles,
              {.name = "Spark " + Paren(k),
               .size = {56, 56},
               .pos = {250 * std::cos(a), 250 * std::sin(a)}},
              {.sprite = spark});
    }
    // Goes round in 6 seconds against the halo's 8, and the other way, so the two do not move as
    // one.
    sparkles->gameObject()->AddComponent<engine::Animator>()->AddState(
        "Turn", TurnClip("TurnBack", 6, -360));
    // Has no sprite of its own yet; it only reserves the place in the middle of the ring.
    Image(bg, {.name = "Model", .size = {560, 560}, .pos = {0, 20}}, {});
    TextButton(
        bg, {.name = "CloseButton", .anchor = kBottom, .size = {320, 110}, .pos = {0, 40}},
        Palette::Leaf, "GREAT!", [show] { show->OnCloseButtonClick(); }, 48);
}

}  // namespace

// "UI/Canvas" has to exist already, as must the ball templates. The order inside matters too: the
// tabs come first because they yield the badges, then the empty pages, and then the builders that
// fill those pages and need the badges.
void Build(engine::Scene& scene, GameObject* tipImage) {
    Transform* canvas = GameObject::Find("UI/Canvas")->transform();
    GameObject* screen = Node(canvas, {.name = "CollectPanel", .span = kFill});
    auto* panel = screen->AddComponent<CollectPanel>();
    panel->obj = screen;
    // The colour changes from top to bottom only, so a strip 8 pixels wide is enough to stretch
    // over the screen.
    const SpritePtr sky =
        ArtUi::MakeSprite("CollectSky", ArtUi::Gradient(8, 128, Palette::Grape, Palette::Sky));
    // Takes hits over the full canvas, so the start screen behind does not react while the
    // collection is open.
    engine::Image* bg = Image(screen, {.name = "Bg", .span = kFill}, {.sprite = sky, .hit = true});
    Label(bg, {.name = "Title", .anchor = kTop, .size = {480, 100}, .pos = {0, -190}},
          {.text = "COLLECTION", .fontSize = 60, .outline = Palette::Ink});
    IconButton(bg, {.name = "CloseButton", .anchor = kTopLeft, .size = {96, 96}, .pos = {80, -190}},
               Palette::Coral, Icon::Back, [panel] { panel->OnCloseButtonClick(); });

    Transform* row =
        Frame(bg, {.name = "Tabs", .anchor = kTop, .size = {680, 100}, .pos = {0, -310}});
    std::array<GameObject*, 3> badges{};
    // BuildTab writes the badge into its slot of the array, and the highlights are stored in tab
    // order.
    for (int i = 0; i < 3; ++i) panel->selectBgObj.push_back(BuildTab(row, panel, i, badges[i]));
    badges[0]->SetActive(false);  // the ball tab has no badge

    // The pages, below the tabs and above the video button.
    Transform* pages =
        Frame(bg, {.name = "Pages", .span = kFill, .size = {0, -600}, .pos = {0, -80}});
    const char* pageNames[] = {"Characters", "Stairs", "Scenes"};
    std::array<GameObject*, 3> page{};
    for (int i = 0; i < 3; ++i) {
        page[i] = Node(pages, {.name = pageNames[i], .span = kFill});
        auto* rt = page[i]->GetComponent<RectTransform>();
        // The unchosen pages are moved aside but stay active, as the pager does with the ball
        // groups.
        if (i != 0) rt->anchoredPosition = {CollectPanel::kPageAway, 0};
        panel->scrollList.push_back(rt);
    }
    BuildBallPage(scene, page[0]->transform(), panel);
    // These pages already have a RectTransform from Node, so the list builders' FitPage leaves
    // their rectangle alone. Both lists get the same start-screen badge, but each has the badge of
    // its own tab.
    CollectionListsBuilder::BuildStepSkins(
        {.page = page[1], .tabBadge = badges[1], .startBadge = tipImage});
    CollectionListsBuilder::BuildScenes(
        {.page = page[2], .tabBadge = badges[2], .startBadge = tipImage});

    GameObject* video = TextButton(
        bg, {.name = "ADButton", .anchor = kBottom, .size = {400, 96}, .pos = {0, 88}},
        Palette::Sun, "+100", [panel] { panel->OnADButtonClick(); }, 44);
    IconIn(video, Icon::Play, 44, {-140, 5});
    Image(video, {.name = "Gem", .size = {56, 56}, .pos = {110, 4}},
          {.sprite = GemSprite("CollectVideoGem", 56)});

    // The dialogs are built last, as later children of the same canvas, so they lie over the
    // collection screen.
    BuildUnlock(canvas);
    BuildShowModel(canvas);
}

}  // namespace CollectionBuilder
