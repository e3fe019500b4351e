// The built-in screens' layout, input and drawing.
#include "platform/gameservices/GameServicesScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::gameservices {

namespace {

using engine::Color;
using engine::DrawItem2D;
using engine::DrawList2D;
using engine::Rect;
using engine::TextAnchor;
using engine::Vector2;

// The reference screen and the card on it (reference pixels, origin bottom-left).
constexpr float kRefWidth = 720, kRefHeight = 1280;
// The card is centred across the 720-wide reference, with 36 left on each side, and runs from y
// 100 to 1180, so the header band (1060 to 1180) is its top strip.
constexpr Rect kCard{36, 100, 648, 1080};
constexpr Rect kHeader{36, 1060, 648, 120};
constexpr Rect kClose{580, 1078, 84, 84};
constexpr Rect kSummary{60, 1000, 600, 56};
// The list runs from y 124 to 992, just below the summary line's box, which starts at 1000. Its
// height is also the visible height that MaxScroll subtracts, so a change here changes the scroll
// range too.
constexpr Rect kList{36, 124, 648, 868};
constexpr float kAchievementRow = 110;
constexpr float kLeaderboardRow = 96;
constexpr float kColumnHeads = 52;
constexpr float kBarWidth = 340;  // the progress bar; its label sits to its right  // the
                                  // leaderboard's "Rank  Player  Score" line
// Movement (reference pixels) after which a press is a drag and no longer a tap.
constexpr float kDragSlop = 14;

constexpr Color kDim{0.02f, 0.03f, 0.06f, 0.62f};
constexpr Color kCardColour{0.975f, 0.97f, 0.955f, 1};
constexpr Color kCardEdge{0.0f, 0.0f, 0.0f, 0.18f};
constexpr Color kHeaderColour{0.13f, 0.50f, 0.42f, 1};
constexpr Color kCloseColour{0.09f, 0.38f, 0.32f, 1};
constexpr Color kInk{0.14f, 0.15f, 0.19f, 1};
constexpr Color kSoftInk{0.42f, 0.44f, 0.50f, 1};
constexpr Color kGold{1.0f, 0.74f, 0.16f, 1};
constexpr Color kLocked{0.82f, 0.83f, 0.86f, 1};
constexpr Color kLockedStar{0.64f, 0.66f, 0.70f, 1};
constexpr Color kBarBack{0.87f, 0.88f, 0.90f, 1};
constexpr Color kBarFill{0.26f, 0.67f, 0.45f, 1};
constexpr Color kRule{0.89f, 0.89f, 0.91f, 1};

// Reference pixels to screen pixels.
struct Mapping {
    // The defaults map a rectangle to itself; x0 and y0 are screen pixels added after scaling.
    float scale = 1, x0 = 0, y0 = 0;
    Rect operator()(const Rect& r) const {
        return {x0 + r.x * scale, y0 + r.y * scale, r.width * scale, r.height * scale};
    }
};

// The smaller of the two ratios is taken, so the whole reference fits and the spare space is split
// evenly on both sides. A 1440x1280 screen gives min(2, 1) = 1 and x0 = (1440 - 720) / 2 = 360.
// The floor of 0.05 keeps the scale above zero, as OnPointer divides by it.
Mapping MappingFor(Vector2 screen) {
    Mapping m;
    m.scale = std::max(0.05f, std::min(screen.x / kRefWidth, screen.y / kRefHeight));
    m.x0 = (screen.x - kRefWidth * m.scale) * 0.5f;
    m.y0 = (screen.y - kRefHeight * m.scale) * 0.5f;
    return m;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap, and a row
// scrolled exactly out of the list is skipped.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// 12345 -> "12,345".
std::string Grouped(long long value) {
    const bool negative = value < 0;
    // Negating the lowest long long would overflow, so 1 is added first and given back in unsigned
    // arithmetic: -5 becomes 4, then 5.
    std::string digits =
        std::to_string(negative ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For 12345 that
        // is at i = 2, with three digits left; the i > 0 test stops 123 from becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

double Clamped(double percent) {
    return percent >= 0 ? std::min(percent, 100.0) : 0.0;  // NaN reads as 0
}

// Returns the item just added, so that the list painters can set its clip rectangle in the same
// statement.
DrawItem2D& Text(DrawList2D& list, const Rect& box, std::string_view text, float size,
                 const Color& colour, TextAnchor anchor, bool bold = false) {
    DrawItem2D& item = list.AddText(box, text, size, colour, anchor);
    item.wrap = false;
    item.bold = bold;
    return item;
}

}  // namespace

// OnPointer and Paint both take their rectangles from here, so what is drawn and what can be
// tapped stay in step at every screen size.
GameServicesScreen::Layout GameServicesScreen::LayoutFor(Vector2 screenSize) {
    const Mapping m = MappingFor(screenSize);
    return {m.scale, m(kCard), m(kHeader), m(kClose), m(kList)};
}

GameServicesScreen::~GameServicesScreen() {
    // The overlay list was given a raw pointer to this object, so it has to be taken back before
    // the object goes.
    if (listed) engine::Overlays::Remove(this);
}

void GameServicesScreen::OpenAchievements(std::vector<AchievementRow> rows) {
    achievements = std::move(rows);
    int held = 0;
    labels.clear();
    for (AchievementRow& row : achievements) {
        // A held achievement shows a full bar whatever progress came with it. The clamped value is
        // written back to the row, and PaintAchievements relies on it being 0 to 100 for the bar's
        // width.
        row.percent = row.held ? 100.0 : Clamped(row.percent);
        held += row.held;
        // Rounding down keeps a locked row at 99.9 from reading "100%".
        labels.push_back(row.held
                             ? std::string("Unlocked")
                             : std::to_string(static_cast<int>(std::floor(row.percent))) + "%");
    }
    title = "Achievements";
    summary = std::to_string(held) + " of " + std::to_string(achievements.size()) + " unlocked";
    Show(View::Achievements);
}

void GameServicesScreen::OpenLeaderboard(std::string board, std::vector<LeaderboardEntry> list) {
    entries = std::move(list);
    // Both views share labels, so it is emptied and refilled in entry order; the painters index
    // labels and scores with the row's own index.
    labels.clear();
    scores.clear();
    for (const LeaderboardEntry& e : entries) {
        labels.push_back(std::to_string(e.rank));
        scores.push_back(Grouped(e.score));
    }
    title = "Leaderboard";
    summary = std::move(board);
    emptyBoard = "No score yet.\nFinish an endless run to set one.";
    footnote = "Scores from this computer";
    Show(View::Leaderboard);
}

// Replaces whatever was showing, and forgets any press so that a finger still down cannot drag the
// new list. If the screen was closed and is reopened before Tick ran, it is still listed, and
// adding it again would enter it twice.
void GameServicesScreen::Show(View which) {
    view = which;
    open = true;
    scroll = 0;
    pressId = -1;
    dragging = false;
    if (!listed) {
        engine::Overlays::Add(this);
        listed = true;
    }
}

// Leaves listed set on purpose: Modal goes on returning true until Tick takes the overlay out of
// the list.
void GameServicesScreen::Close() {
    open = false;
    pressId = -1;
    dragging = false;
}

void GameServicesScreen::Tick() {
    if (listed && !open) {
        engine::Overlays::Remove(this);
        listed = false;
    }
}

float GameServicesScreen::MaxScroll() const {
    // Must agree with the painters' row heights. Ten achievements make 1100, so the list scrolls
    // by 1100 - 868 = 232; seven make 770, which fits and gives 0.
    const float content = view == View::Achievements
                              ? kAchievementRow * static_cast<float>(achievements.size())
                              : kColumnHeads + kLeaderboardRow * static_cast<float>(entries.size());
    return std::max(0.0f, content - kList.height);
}

void GameServicesScreen::OnPointer(const engine::PointerEvent& event, Vector2 screenSize) {
    using Kind = engine::PointerEvent::Kind;
    if (!open) return;  // closed this frame: still modal, nothing more to do
    const Layout layout = LayoutFor(screenSize);
    switch (event.kind) {
        case Kind::Down:
            // A pressId of -1 means no press is followed. While one is, a second finger's Down is
            // dropped, and its Move and Up fail the id test.
            if (pressId != -1) return;  // one finger at a time
            pressId = event.id;
            pressAt = event.position;
            // The scroll is worked out from this starting value and the total movement, not added
            // up step by step, so moving the finger back brings the list back. Movement is divided
            // by the scale: 150 screen pixels at 1.5 scroll by 100 reference pixels.
            pressScroll = scroll;
            dragging = false;
            return;
        case Kind::Move: {
            if (event.id != pressId) return;
            const Vector2 moved{event.position.x - pressAt.x, event.position.y - pressAt.y};
            // The slop is scaled to screen pixels to match the event positions: at scale 1.5 it is
            // 21.
            const float slop = kDragSlop * layout.scale;
            // A press becomes a drag when it began inside the list. One that began on the close
            // button stays a tap however far it wanders, and is judged by where it is released.
            if (!dragging && layout.list.Contains(pressAt) &&
                (std::abs(moved.x) > slop || std::abs(moved.y) > slop))
                dragging = true;
            // Dragging up brings the lower rows into view.
            if (dragging)
                scroll = std::clamp(pressScroll + moved.y / layout.scale, 0.0f, MaxScroll());
            return;
        }
        case Kind::Up: {
            if (event.id != pressId) return;
            // Cleared before the drag test, so that the end of a drag also frees the screen for
            // the next press.
            pressId = -1;
            if (dragging) return;
            // Both ends of the press must be on the button, so sliding off before release calls
            // the tap off.
            const bool onClose =
                layout.closeButton.Contains(pressAt) && layout.closeButton.Contains(event.position);
            // Both ends must be off the card too: a press begun on the card and released beyond it
            // does not close the screen.
            const bool outside =
                !layout.card.Contains(pressAt) && !layout.card.Contains(event.position);
            if (onClose || outside) Close();
            return;
        }
        case Kind::Cancel:
            // The scroll stays where the drag left it; dragging needs no reset here, as the next
            // Down clears it.
            if (event.id == pressId) pressId = -1;
            return;
        case Kind::Hover:
            return;
    }
}

bool GameServicesScreen::OnKey(engine::KeyCode key) {
    if (!open || key != engine::KeyCode::Escape) return false;
    Close();
    return true;
}

// Items are added back to front: dimmed game, card edge, card, header, then texts and rows.
void GameServicesScreen::Paint(DrawList2D& list, Vector2 screenSize) {
    if (!open) return;
    const Mapping m = MappingFor(screenSize);
    const Layout layout = LayoutFor(screenSize);
    const float s = m.scale;

    list.AddRect({0, 0, screenSize.x, screenSize.y}, kDim);
    const Rect card = layout.card;
    // The edge shows 3 units at the left and right, 5 below and 1 above (6 more height, less the 5
    // of offset), which reads as a soft shadow under the card.
    list.AddRect({card.x - 3 * s, card.y - 5 * s, card.width + 6 * s, card.height + 6 * s},
                 kCardEdge);
    list.AddRect(card, kCardColour);
    list.AddRect(layout.header, kHeaderColour);
    Text(list, m({64, 1060, 500, 120}), title, 44 * s, Color::white(), TextAnchor::MiddleLeft,
         true);
    list.AddRect(layout.closeButton, kCloseColour);
    Text(list, layout.closeButton, "\xC3\x97", 60 * s, Color::white(), TextAnchor::MiddleCenter,
         true);  // the multiplication sign
    Text(list, m(kSummary), summary, 26 * s, kSoftInk, TextAnchor::MiddleLeft);
    // At y 996 the line sits in the gap between the list's top (992) and the summary's box (1000).
    list.AddRect(m({60, kList.y + kList.height + 4, 600, 2}), kRule);

    if (view == View::Achievements)
        PaintAchievements(list, layout);
    else
        PaintLeaderboard(list, layout);
}

void GameServicesScreen::PaintAchievements(DrawList2D& list, const Layout& layout) {
    const float s = layout.scale;
    // Rows are placed in reference pixels from the list's top, moved by the scroll.
    auto toScreen = [&](const Rect& r) {
        return Rect{layout.list.x + (r.x - kList.x) * s, layout.list.y + (r.y - kList.y) * s,
                    r.width * s, r.height * s};
    };
    // The y axis points up, so adding the scroll lifts the rows and reveals later ones.
    // Unscrolled, the first row's bottom is at 992 - 110 = 882.
    const float top = kList.y + kList.height + scroll;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const AchievementRow& row = achievements[i];
        const float y = top - kAchievementRow * static_cast<float>(i + 1);
        const Rect rowBox = toScreen({kList.x, y, kList.width, kAchievementRow});
        // Rows wholly outside the list add no items; a row partly inside is drawn and cut by the
        // clip on each of its items.
        if (!Overlaps(rowBox, layout.list)) continue;
        auto clipped = [&](DrawItem2D& item) { item.clip = layout.list; };

        clipped(list.AddRect(toScreen({64, y + 19, 72, 72}), row.held ? kGold : kLocked));
        clipped(Text(list, toScreen({64, y + 19, 72, 72}), "\xE2\x98\x85", 46 * s,
                     row.held ? Color::white() : kLockedStar, TextAnchor::MiddleCenter));
        clipped(Text(list, toScreen({156, y + 62, 500, 40}), row.title, 30 * s, kInk,
                     TextAnchor::MiddleLeft, true));
        clipped(Text(list, toScreen({156, y + 34, 500, 28}), row.description, 22 * s, kSoftInk,
                     TextAnchor::MiddleLeft));
        clipped(list.AddRect(toScreen({156, y + 16, kBarWidth, 10}), kBarBack));
        const float share = static_cast<float>(row.percent / 100.0);
        if (share > 0)
            clipped(list.AddRect(toScreen({156, y + 16, kBarWidth * share, 10}),
                                 row.held ? kGold : kBarFill));
        // The label's box starts 8 past the bar and ends at x 660, level with the right end of the
        // rule below.
        clipped(Text(list, toScreen({156 + kBarWidth + 8, y + 6, 496 - kBarWidth, 30}), labels[i],
                     22 * s, row.held ? kHeaderColour : kSoftInk, TextAnchor::MiddleRight,
                     row.held));
        clipped(list.AddRect(toScreen({60, y, 600, 2}), kRule));
    }
}

void GameServicesScreen::PaintLeaderboard(DrawList2D& list, const Layout& layout) {
    const float s = layout.scale;
    auto toScreen = [&](const Rect& r) {
        return Rect{layout.list.x + (r.x - kList.x) * s, layout.list.y + (r.y - kList.y) * s,
                    r.width * s, r.height * s};
    };
    const float top = kList.y + kList.height + scroll;
    auto clipped = [&](DrawItem2D& item) { item.clip = layout.list; };
    // The heads hang from the scrolled top, so they move away with the rows; MaxScroll counts
    // their height for this reason.
    const float heads = top - kColumnHeads;
    clipped(Text(list, toScreen({64, heads, 100, kColumnHeads}), "Rank", 22 * s, kSoftInk,
                 TextAnchor::MiddleLeft));
    clipped(Text(list, toScreen({176, heads, 260, kColumnHeads}), "Player", 22 * s, kSoftInk,
                 TextAnchor::MiddleLeft));
    clipped(Text(list, toScreen({440, heads, 220, kColumnHeads}), "Score", 22 * s, kSoftInk,
                 TextAnchor::MiddleRight));
    // With no entries the message takes the rows' place, and the return leaves the footnote out as
    // well.
    if (entries.empty()) {
        clipped(Text(list, toScreen({60, heads - 200, 600, 160}), emptyBoard, 28 * s, kSoftInk,
                     TextAnchor::MiddleCenter));
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LeaderboardEntry& entry = entries[i];
        const float y = heads - kLeaderboardRow * static_cast<float>(i + 1);
        const Rect rowBox = toScreen({kList.x, y, kList.width, kLeaderboardRow});
        if (!Overlaps(rowBox, layout.list)) continue;
        clipped(list.AddRect(toScreen({64, y + 16, 64, 64}), entry.rank == 1 ? kGold : kLocked));
        clipped(Text(list, toScreen({64, y + 16, 64, 64}), labels[i], 30 * s, Color::white(),
                     TextAnchor::MiddleCenter, true));
        clipped(Text(list, toScreen({176, y + 16, 260, 64}), entry.player, 32 * s, kInk,
                     TextAnchor::MiddleLeft, true));
        clipped(Text(list, toScreen({440, y + 16, 220, 64}), scores[i], 32 * s, kInk,
                     TextAnchor::MiddleRight, true));
        clipped(list.AddRect(toScreen({60, y, 600, 2}), kRule));
    }
    // Placed from the list's fixed bottom edge, without the scroll, so it stays put while the rows
    // move.
    Text(list, toScreen({60, kList.y, 600, 40}), footnote, 22 * s, kSoftInk,
         TextAnchor::MiddleCenter);
}

}  // namespace platform::gameservices
