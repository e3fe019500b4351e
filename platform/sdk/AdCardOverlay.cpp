// The ad card's clock, input and drawing, and the banner strip.
#include "platform/sdk/AdCardOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform::sdk {

namespace {

using engine::Color;
using engine::DrawItem2D;
using engine::DrawList2D;
using engine::Rect;
using engine::TextAnchor;
using engine::Vector2;
namespace pal = adcolour;

// The reference screen and the card on it (reference pixels, origin bottom-left).
constexpr float kRefWidth = 720, kRefHeight = 1280;
constexpr Rect kClose{606, 1150, 90, 90};
constexpr Vector2 kRingCentre{84, 1195};
constexpr float kRingRadius = 44;
constexpr Rect kTitle{146, 1196, 440, 52};
constexpr Rect kPlacement{146, 1150, 440, 40};
constexpr Rect kBody{40, 150, 640, 970};  // the picture and its button
constexpr Rect kPicture{40, 300, 640, 820};
constexpr Rect kAction{130, 172, 460, 104};
constexpr Rect kProgress{60, 112, 600, 12};
constexpr Rect kHint{40, 36, 640, 64};
// The banner strip: its height, and its content on the reference width.
constexpr float kBannerHeight = 112;

constexpr const char* kStar = "\xE2\x98\x85";   // a black star
constexpr const char* kTimes = "\xC3\x97";      // the multiplication sign
constexpr const char* kCheck = "\xE2\x9C\x93";  // a check mark

// Reference pixels to screen pixels.
struct Mapping {
    float scale = 1, x0 = 0, y0 = 0;
    Rect operator()(const Rect& r) const {
        return {x0 + r.x * scale, y0 + r.y * scale, r.width * scale, r.height * scale};
    }
    Vector2 operator()(Vector2 p) const { return {x0 + p.x * scale, y0 + p.y * scale}; }
};

Mapping MappingFor(Vector2 screen) {
    Mapping m;
    m.scale = std::max(0.05f, std::min(screen.x / kRefWidth, screen.y / kRefHeight));
    m.x0 = (screen.x - kRefWidth * m.scale) * 0.5f;
    m.y0 = (screen.y - kRefHeight * m.scale) * 0.5f;
    return m;
}

// The banner's content sits on the screen's bottom edge, centred across.
Mapping BannerMapping(Vector2 screen) {
    Mapping m = MappingFor(screen);
    m.y0 = 0;
    return m;
}

DrawItem2D& Text(DrawList2D& list, const Rect& box, std::string_view text, float size,
                 const Color& colour, TextAnchor anchor = TextAnchor::MiddleCenter,
                 bool bold = false, const Color& outline = Color::clear()) {
    DrawItem2D& item = list.AddText(box, text, size, colour, anchor);
    item.wrap = false;
    item.bold = bold;
    item.outlineColor = outline;
    return item;
}

Color WithAlpha(Color c, float a) {
    c.a *= a;
    return c;
}

// A number from 0 to 1 that runs round once every `period` seconds, offset by `phase`.
float Cycle(double t, double period, double phase) {
    const double x = t / period + phase;
    return static_cast<float>(x - std::floor(x));
}

}  // namespace

AdCardOverlay::~AdCardOverlay() {
    engine::Overlays::Remove(this);
}

// ---- the clock -------------------------------------------------------------------------------

void AdCardOverlay::ShowCard(Kind kind, std::string placement, double seconds, Events events) {
    if (card.up) Finish();  // its closed() first: every card gets one
    if (!std::isfinite(seconds) || seconds < 0) {
        const double fallback = kind == Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
        engine::Log::Warning("ad card: a length of " + std::to_string(seconds) +
                             " seconds is not one; showing the card for " +
                             std::to_string(static_cast<int>(fallback)) + " s");
        seconds = fallback;
    }
    card.up = true;
    card.kind = kind;
    card.placement = std::move(placement);
    card.seconds = seconds;
    card.shownAt = engine::Time::time();
    card.events = std::move(events);
    titleText = kind == Kind::Rewarded ? "Sponsored video" : "Advertisement";
    placementText = card.placement;
    textsForSecond = -1;
}

bool AdCardOverlay::CardUp() const {
    return card.up;
}

double AdCardOverlay::Elapsed() const {
    const double now = engine::Time::time();
    if (now < card.shownAt) card.shownAt = now;
    return now - card.shownAt;
}

double AdCardOverlay::SecondsLeft() const {
    if (!card.up) return 0;
    const double left = card.seconds - Elapsed();
    return left > 0 ? left : 0;
}

bool AdCardOverlay::CloseShown() const {
    if (!card.up) return false;
    return card.kind == Kind::Rewarded || SecondsLeft() <= 0;
}

void AdCardOverlay::Close() {
    if (!CloseShown()) return;
    Finish();
}

void AdCardOverlay::Finish() {
    const bool watched = SecondsLeft() <= 0;
    Events events = std::move(card.events);
    card = Card{};
    textsForSecond = -1;
    closedOnFrame = engine::Time::frameCount();
    // Last: the listener may put the next card up.
    if (events.closed) events.closed(watched);
}

void AdCardOverlay::Tap() {
    if (!card.up || !card.events.tapped) return;
    // A copy: the listener may close this card or show another, which replaces the events.
    const std::function<void()> tapped = card.events.tapped;
    tapped();
}

void AdCardOverlay::SetBanner(bool shown) {
    banner = shown;
}

bool AdCardOverlay::BannerUp() const {
    return banner;
}

// ---- layout and input ------------------------------------------------------------------------

engine::Rect AdCardOverlay::CloseButton(Vector2 screenSize) const {
    return MappingFor(screenSize)(kClose);
}

engine::Rect AdCardOverlay::CardBody(Vector2 screenSize) const {
    return MappingFor(screenSize)(kBody);
}

engine::Rect AdCardOverlay::BannerStrip(Vector2 screenSize) {
    return {0, 0, screenSize.x, kBannerHeight * MappingFor(screenSize).scale};
}

AdCardOverlay::Target AdCardOverlay::HitAt(Vector2 at, Vector2 screenSize) const {
    if (CloseShown() && CloseButton(screenSize).Contains(at)) return Target::CloseButton;
    if (card.up && CardBody(screenSize).Contains(at)) return Target::Body;
    return Target::None;
}

AdCardOverlay::Press* AdCardOverlay::PressOf(int id) {
    for (Press& p : presses)
        if (p.id == id && id != -1) return &p;
    return nullptr;
}

bool AdCardOverlay::Modal() const {
    if (offeredOnFrame == engine::Time::frameCount()) return takeOffered;
    return card.up;
}

void AdCardOverlay::OnPointer(const engine::PointerEvent& event, Vector2 screenSize) {
    using Kind = engine::PointerEvent::Kind;
    const long long frame = engine::Time::frameCount();
    offeredOnFrame = frame;
    // The rest of the frame in which a tap closed the card does not reach the game either.
    const bool closing = closedOnFrame == frame;
    Press* press = PressOf(event.id);
    switch (event.kind) {
        case Kind::Down:
            if (press) press->id = -1;  // a repeated down: the old press is over
            takeOffered = card.up || closing;
            if (!card.up) return;
            for (Press& p : presses) {
                if (p.id != -1) continue;
                p.id = event.id;
                p.target = HitAt(event.position, screenSize);
                break;
            }
            return;
        case Kind::Move:
        case Kind::Hover:
            takeOffered = card.up || press || closing;
            return;
        case Kind::Up:
        case Kind::Cancel: {
            // A finger that went down on the game lifts there.
            takeOffered = press != nullptr;
            if (!press) return;
            const Target target = press->target;
            press->id = -1;
            if (event.kind != Kind::Up || !card.up || target == Target::None ||
                HitAt(event.position, screenSize) != target)
                return;
            if (target == Target::Body)
                Tap();
            else
                Close();
            return;
        }
    }
}

bool AdCardOverlay::OnKey(engine::KeyCode key) {
    if (!card.up) return false;
    if (key == engine::KeyCode::Escape) Close();
    return true;
}

// ---- drawing -----------------------------------------------------------------------------

void AdCardOverlay::Paint(DrawList2D& list, Vector2 screenSize) {
    if (card.up)
        PaintCard(list, screenSize);
    else if (banner)
        PaintBanner(list, screenSize);
}

void AdCardOverlay::UpdateTexts() {
    const double left = SecondsLeft();
    const int second = static_cast<int>(std::ceil(left));
    const bool closeShown = CloseShown();
    if (second == textsForSecond && closeShown == textsForClose) return;
    textsForSecond = second;
    textsForClose = closeShown;
    if (second > 0)
        std::snprintf(countdownText.data(), countdownText.size(), "%d", std::min(second, 9999));
    else
        std::snprintf(countdownText.data(), countdownText.size(), "%s", kCheck);
    const bool rewarded = card.kind == Kind::Rewarded;
    if (second > 0 && rewarded)
        std::snprintf(hintText.data(), hintText.size(), "Keep watching: reward in %d s", second);
    else if (rewarded)
        std::snprintf(hintText.data(), hintText.size(), "Reward earned! Close the video");
    else if (second > 0)
        std::snprintf(hintText.data(), hintText.size(), "You can close this ad in %d s", second);
    else
        std::snprintf(hintText.data(), hintText.size(), "Thanks for watching");
}

void AdCardOverlay::PaintCard(DrawList2D& list, Vector2 screenSize) {
    UpdateTexts();
    const Mapping m = MappingFor(screenSize);
    const float s = m.scale;
    const double t = Elapsed();
    const bool rewarded = card.kind == Kind::Rewarded;

    // The backdrop hides the game whole: an ad plays on the full screen.
    const Color deep = rewarded ? pal::SkyDeep : Color{0.42f, 0.28f, 0.78f, 1};
    const Color light = rewarded ? pal::Sky : pal::Lilac;
    art.Gradient(list, {0, 0, screenSize.x, screenSize.y}, deep, light);

    // The top bar: countdown, title and placement, close button.
    const Vector2 ring = m(kRingCentre);
    art.Disc(list, ring, kRingRadius * s, WithAlpha(pal::Ink, 0.45f));
    art.Ring(list, ring, (kRingRadius - 4) * s, pal::Frost, 1);
    const float share = card.seconds > 0 ? static_cast<float>(SecondsLeft() / card.seconds) : 0.0f;
    art.Ring(list, ring, (kRingRadius - 4) * s, pal::Sun, share);
    Text(list,
         {ring.x - kRingRadius * s, ring.y - kRingRadius * s, 2 * kRingRadius * s,
          2 * kRingRadius * s},
         std::string_view(countdownText.data()), 34 * s, pal::White, TextAnchor::MiddleCenter,
         true);
    Text(list, m(kTitle), titleText, 38 * s, pal::White, TextAnchor::MiddleLeft, true,
         pal::ScoreOutline);
    Text(list, m(kPlacement), placementText, 26 * s, WithAlpha(pal::White, 0.85f),
         TextAnchor::MiddleLeft);
    if (CloseShown()) {
        const Rect close = m(kClose);
        const Vector2 c{close.x + close.width * 0.5f, close.y + close.height * 0.5f};
        art.Disc(list, c, close.width * 0.5f, pal::White);
        art.Disc(list, c, close.width * 0.5f - 5 * s, pal::Coral);
        Text(list, close, kTimes, 64 * s, pal::White, TextAnchor::MiddleCenter, true);
    }

    // The made-up game playing in the middle, and its button.
    const Rect frame =
        m({kPicture.x - 8, kPicture.y - 8, kPicture.width + 16, kPicture.height + 16});
    art.RoundRect(list, frame, 48 * s, pal::Cream);
    const Rect picture = m(kPicture);
    if (rewarded)
        PaintBubbleBay(list, picture, s, t);
    else
        PaintStarStack(list, picture, s, t);
    art.CandyPill(list, m(kAction), pal::Leaf);
    Text(list, m({kAction.x, kAction.y + 10, kAction.width, kAction.height - 10}),
         rewarded ? "Play free" : "Get it free", 44 * s, pal::White, TextAnchor::MiddleCenter, true,
         WithAlpha(pal::Ink, 0.5f));

    // How far the video has played, and what closing it now means.
    const Rect bar = m(kProgress);
    art.RoundRect(list, bar, bar.height * 0.5f, pal::Frost);
    const float played = 1 - share;
    if (played > 0)
        art.RoundRect(list, {bar.x, bar.y, std::max(bar.height, bar.width * played), bar.height},
                      bar.height * 0.5f, pal::Sun);
    Text(list, m(kHint), std::string_view(hintText.data()), 28 * s, pal::White,
         TextAnchor::MiddleCenter, true, WithAlpha(pal::Ink, 0.6f));
}

// "Bubble Bay": a smiling fish swims to and fro under rising bubbles, over a sandy floor.
void AdCardOverlay::PaintBubbleBay(DrawList2D& list, const Rect& r, float s, double t) {
    art.RoundRect(list, r, 40 * s, pal::SkyDeep);
    // The sea, lighter towards the surface; the corners are the frame's.
    const Rect sea{r.x, r.y + 40 * s, r.width, r.height - 80 * s};
    art.Gradient(list, sea, pal::SkyDeep, pal::Aqua);
    art.RoundRect(list, {r.x, r.y + r.height - 80 * s, r.width, 80 * s}, 40 * s, pal::Aqua, r);
    art.RoundRect(list, {r.x, r.y + r.height - 80 * s, r.width, 40 * s}, 0, pal::Aqua);
    // The floor: two dunes of sand.
    art.RoundRect(list, {r.x, r.y, r.width, 110 * s}, 40 * s, pal::Amber);
    art.RoundRect(list, {r.x, r.y + 40 * s, r.width, 70 * s}, 0, pal::Amber);
    // Clear of the picture's rounded corners (the clip is square).
    art.Disc(list, {r.x + r.width * 0.3f, r.y + 40 * s}, 110 * s, pal::Sun, r);
    art.Disc(list, {r.x + r.width * 0.72f, r.y + 30 * s}, 120 * s, pal::Amber, r);

    constexpr struct {
        float x, radius, period, phase;
        Color colour;
    } kBubbles[] = {
        {0.10f, 22, 4.0f, 0.00f, pal::Gem},   {0.22f, 34, 5.5f, 0.40f, pal::Pink},
        {0.35f, 16, 3.2f, 0.70f, pal::White}, {0.50f, 28, 4.8f, 0.15f, pal::Mint},
        {0.63f, 20, 3.6f, 0.55f, pal::Sun},   {0.76f, 38, 6.0f, 0.85f, pal::Lilac},
        {0.88f, 18, 3.9f, 0.30f, pal::Gem},   {0.44f, 12, 2.8f, 0.95f, pal::White},
    };
    for (const auto& b : kBubbles) {
        const float rise = Cycle(t, b.period, b.phase);
        const float wobble = static_cast<float>(std::sin(t * 2.2 + b.phase * 9)) * 10 * s;
        const Vector2 c{r.x + r.width * b.x + wobble, r.y + 90 * s + rise * (r.height - 60 * s)};
        const float radius = b.radius * s;
        art.Disc(list, c, radius, WithAlpha(b.colour, 0.75f), r);
        art.Disc(list, {c.x - radius * 0.35f, c.y + radius * 0.35f}, radius * 0.28f,
                 WithAlpha(pal::White, 0.85f), r);
    }

    // The fish: a round orange body with a tail, an eye and a smile, facing where it swims.
    const float swim = static_cast<float>(std::sin(t * 1.3));
    const float facing = std::cos(t * 1.3) >= 0 ? 1.0f : -1.0f;
    const Vector2 body{r.x + r.width * 0.5f + swim * r.width * 0.25f,
                       r.y + r.height * 0.42f + static_cast<float>(std::sin(t * 2.6)) * 16 * s};
    const float br = 78 * s;
    art.Disc(list, {body.x - facing * br * 1.05f, body.y + br * 0.35f}, br * 0.42f, pal::Coral, r);
    art.Disc(list, {body.x - facing * br * 1.05f, body.y - br * 0.35f}, br * 0.42f, pal::Coral, r);
    art.Disc(list, body, br, pal::Orange, r);
    art.Disc(list, {body.x - facing * br * 0.3f, body.y + br * 0.5f}, br * 0.22f,
             WithAlpha(pal::White, 0.35f), r);
    const Vector2 eye{body.x + facing * br * 0.42f, body.y + br * 0.25f};
    art.Disc(list, eye, br * 0.26f, pal::White, r);
    art.Disc(list, {eye.x + facing * br * 0.06f, eye.y}, br * 0.14f, pal::Ink, r);
    art.Disc(list, {body.x + facing * br * 0.5f, body.y - br * 0.32f}, br * 0.16f, pal::Ink, r);
    art.Disc(list, {body.x + facing * br * 0.5f, body.y - br * 0.22f}, br * 0.16f, pal::Orange, r);

    Text(list, {r.x, r.y + r.height - 150 * s, r.width, 100 * s}, "Bubble Bay", 76 * s, pal::White,
         TextAnchor::MiddleCenter, true, pal::ScoreOutline);
    Text(list, {r.x, r.y + r.height - 206 * s, r.width, 50 * s}, "Pop bubbles, free the fish!",
         32 * s, pal::White, TextAnchor::MiddleCenter, true, WithAlpha(pal::Ink, 0.6f));
}

// "Star Stack": a tower of candy blocks sways while stars fall past it.
void AdCardOverlay::PaintStarStack(DrawList2D& list, const Rect& r, float s, double t) {
    art.RoundRect(list, r, 40 * s, pal::Grape);
    const Rect sky{r.x, r.y + 40 * s, r.width, r.height - 80 * s};
    art.Gradient(list, sky, pal::Grape, pal::Pink);
    art.RoundRect(list, {r.x, r.y + r.height - 80 * s, r.width, 80 * s}, 40 * s, pal::Pink, r);
    art.RoundRect(list, {r.x, r.y + r.height - 80 * s, r.width, 40 * s}, 0, pal::Pink);
    // The ground.
    art.RoundRect(list, {r.x, r.y, r.width, 100 * s}, 40 * s, pal::Leaf);
    art.RoundRect(list, {r.x, r.y + 60 * s, r.width, 40 * s}, 0, pal::Leaf);

    constexpr struct {
        float x, size, period, phase;
    } kStars[] = {
        {0.12f, 44, 3.0f, 0.1f}, {0.30f, 30, 2.4f, 0.6f},  {0.70f, 52, 3.4f, 0.3f},
        {0.86f, 34, 2.7f, 0.8f}, {0.52f, 26, 2.2f, 0.45f},
    };
    for (const auto& st : kStars) {
        const float fall = 1 - Cycle(t, st.period, st.phase);
        const Rect box{r.x + r.width * st.x - st.size * s,
                       r.y + 100 * s + fall * (r.height - 260 * s), 2 * st.size * s,
                       2 * st.size * s};
        Text(list, box, kStar, st.size * 1.6f * s, pal::Sun, TextAnchor::MiddleCenter, false,
             WithAlpha(pal::Orange, 0.8f))
            .clip = r;
    }

    constexpr Color kBlocks[] = {pal::Coral, pal::Sun, pal::Mint, pal::Gem, pal::Orange};
    const float blockW = 220 * s, blockH = 86 * s;
    for (int i = 0; i < 5; ++i) {
        const float sway =
            static_cast<float>(std::sin(t * 2.0 + i * 0.45)) * 7 * s * static_cast<float>(i);
        const float w = blockW - static_cast<float>(i) * 22 * s;
        const Rect block{r.x + (r.width - w) * 0.5f + sway, r.y + 100 * s + i * (blockH + 6 * s), w,
                         blockH};
        art.CandyPill(list, block, kBlocks[i]);
    }
    Text(list, {r.x, r.y + r.height - 150 * s, r.width, 100 * s}, "Star Stack", 76 * s, pal::White,
         TextAnchor::MiddleCenter, true, pal::ScoreOutline);
    Text(list, {r.x, r.y + r.height - 206 * s, r.width, 50 * s}, "Stack the blocks to the stars",
         32 * s, pal::White, TextAnchor::MiddleCenter, true, WithAlpha(pal::Ink, 0.6f));
}

// "Pebble Pop": a round pebble for an icon, the name and a line, a "Play" pill.
void AdCardOverlay::PaintBanner(DrawList2D& list, Vector2 screenSize) {
    const Rect strip = BannerStrip(screenSize);
    const Mapping m = BannerMapping(screenSize);
    const float s = m.scale;
    art.Gradient(list, strip, pal::Mist, pal::Cream);
    list.AddRect({strip.x, strip.y + strip.height - 3 * s, strip.width, 3 * s},
                 WithAlpha(pal::SoftInk, 0.5f));
    const Vector2 icon = m(Vector2{76, 56});
    art.Disc(list, icon, 42 * s, pal::Grape);
    art.Disc(list, {icon.x, icon.y + 4 * s}, 36 * s, pal::Lilac);
    art.Disc(list, {icon.x - 12 * s, icon.y + 16 * s}, 11 * s, WithAlpha(pal::White, 0.8f));
    art.Disc(list, {icon.x + 16 * s, icon.y - 12 * s}, 14 * s, pal::Coral);
    art.Disc(list, {icon.x - 16 * s, icon.y - 14 * s}, 10 * s, pal::Gem);
    const Rect ad = m({14, 80, 40, 24});
    art.RoundRect(list, ad, 6 * s, pal::Sun);
    Text(list, ad, "Ad", 18 * s, pal::Ink, TextAnchor::MiddleCenter, true);
    Text(list, m({134, 54, 380, 46}), "Pebble Pop", 36 * s, pal::Ink, TextAnchor::MiddleLeft, true);
    Text(list, m({134, 14, 400, 40}), "Match pebbles, make a splash", 24 * s, pal::SoftInk,
         TextAnchor::MiddleLeft);
    const Rect play = m({548, 22, 148, 68});
    art.CandyPill(list, play, pal::Azure);
    Text(list, {play.x, play.y + 6 * s, play.width, play.height - 6 * s}, "Play", 30 * s,
         pal::White, TextAnchor::MiddleCenter, true);
}

}  // namespace platform::sdk
