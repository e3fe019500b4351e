// AdCardOverlay: what the ad SDK stand-in shows on screen, drawn over the game as an
// engine::Overlay: the full-screen card of a shown ad and the banner strip.
//
// The card. ShowCard puts up a full-screen card for an ad of `seconds` game time:
//   Rewarded       title "Sponsored video": the placement's name, a countdown ring with the
//                  seconds left, a made-up game of ours playing in the middle, its "Play
//                  free" button, a progress bar. The close button is there from the start:
//                  a rewarded video may be closed early, and then it pays nothing
//                  (closed(false)); closed once the countdown has run out, closed(true).
//   Interstitial   title "Advertisement", the same card with another made-up game and a
//                  3 s countdown (its usual length). Its close button appears only once the
//                  countdown has run out, as interstitials do: before that the close button,
//                  Close() and the Back key do nothing. So an interstitial always closes
//                  watched to the end (closed(true)).
// A card stays up after its countdown until it is closed: the player, the bot or a test
// closes it (a real video waits on its last frame). The card's body (the game picture and
// its button, CardBody()) counts a click each time it is tapped: tapped(). Every card shown
// gets exactly one closed(): a card put up while another is still up closes the old one
// first, as its close button would (watched to the end or not).
//
// Time is the game clock (engine::Time): the countdown is worked out from it whenever it is
// asked, so a headless run that never paints (no renderer at all) sees the same timings as
// the window, and CardUp, SecondsLeft, Close and Tap need nothing else. A clock started
// again (a new run) counts the card from its full length.
//
// Input. While a card is up it is modal: it takes every pointer event, so taps on it never
// reach the game below, and every key (the Back key acts as the close button). Two
// exceptions keep the game's own touches whole: the lifting of a finger that went down on
// the game before the card came up still reaches the game (else the game would hold that
// finger down for ever), and a finger that went down on the card is kept from the game until
// it lifts, even when the card has closed meanwhile. A tap is a finger that goes down and up
// on the same thing: the close button or the body.
//
// The banner. SetBanner(true) shows a strip across the bottom of the screen (a small made-up
// ad of ours) until SetBanner(false); it is hidden under a card. It takes no input.
//
// Order: over the game-services screens (500) while a card is up, under them otherwise (the
// banner); always under the toasts (1000). The owner adds the overlay to engine::Overlays
// (it does not list itself, so its callbacks may run during the overlays' input pass); it
// leaves the list when it is destroyed.
//
// Events are called on the main thread from within Close, Tap and the input pass; they may
// show a new card or change the banner. Layout is made on the 720x1280 portrait reference
// and scaled, centred, to the screen; the card's backdrop fills the whole screen.
// Main thread only.
//
// Putting a card up for a picture needs nothing of the SDK: list the overlay and call
// ShowCard (tests/platform/sdk/AdCardOverlayScreensTest.cpp does, over the real scene).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "platform/sdk/AdCardArt.h"

namespace platform::sdk {

class AdCardOverlay : public engine::Overlay {
public:
    enum class Kind { Rewarded, Interstitial };
    struct Events {
        std::function<void()> tapped;                   // the card's body was tapped (a click)
        std::function<void(bool watchedToEnd)> closed;  // the close button, or Close()
    };

    static constexpr int kCardOrder = 800;
    static constexpr int kBannerOrder = 400;
    // Lengths used when ShowCard is given one that is not a number of seconds (negative,
    // infinite or NaN); one log line says so.
    static constexpr double kRewardedSeconds = 5;
    static constexpr double kInterstitialSeconds = 3;

    AdCardOverlay() = default;
    ~AdCardOverlay() override;
    AdCardOverlay(const AdCardOverlay&) = delete;
    AdCardOverlay& operator=(const AdCardOverlay&) = delete;

    // Puts the full-screen card up for `seconds` of game time (engine::Time), over the game.
    void ShowCard(Kind kind, std::string placement, double seconds, Events events);
    bool CardUp() const;
    double SecondsLeft() const;  // 0 once the countdown has run out
    void Close();                // as the close button (no-op with no card)
    void Tap();                  // as a tap on the card's body
    void SetBanner(bool shown);  // the strip at the bottom of the screen
    bool BannerUp() const;
    // Where the close button and the card's body are on a screen of this size (for the bot,
    // tests and scripted clicks), in the engine's screen coordinates. The close button's
    // place is the same whether it shows yet or not (see CloseShown).
    engine::Rect CloseButton(engine::Vector2 screenSize) const;
    engine::Rect CardBody(engine::Vector2 screenSize) const;

    // The card up (meaningful while CardUp()).
    Kind CardKind() const { return card.kind; }
    const std::string& Placement() const { return card.placement; }
    double CardSeconds() const { return card.seconds; }
    // Whether the close button is on the card now (a rewarded card: always; an interstitial:
    // once its countdown has run out). Close() acts only then.
    bool CloseShown() const;
    // The banner strip's place on a screen of this size.
    static engine::Rect BannerStrip(engine::Vector2 screenSize);

    // engine::Overlay
    int Order() const override { return CardUp() ? kCardOrder : kBannerOrder; }
    // During the input pass: whether the pointer event just offered is taken. At other times:
    // whether a card is up.
    bool Modal() const override;
    void OnPointer(const engine::PointerEvent& event, engine::Vector2 screenSize) override;
    bool OnKey(engine::KeyCode key) override;
    void Paint(engine::DrawList2D& list, engine::Vector2 screenSize) override;

private:
    struct Card {
        bool up = false;
        Kind kind = Kind::Rewarded;
        std::string placement;
        double seconds = 0;
        // Game time it came up; moved back when the clock starts again (a new run).
        mutable double shownAt = 0;
        Events events;
    };
    // What a finger went down on.
    enum class Target : unsigned char { None, Body, CloseButton };
    struct Press {
        int id = -1;  // -1: a free slot
        Target target = Target::None;
    };

    // Takes the card down and calls its closed().
    void Finish();
    Target HitAt(engine::Vector2 at, engine::Vector2 screenSize) const;
    Press* PressOf(int id);
    void PaintCard(engine::DrawList2D& list, engine::Vector2 screenSize);
    void PaintBanner(engine::DrawList2D& list, engine::Vector2 screenSize);
    // The made-up games of the two cards, in the picture's box, `t` seconds into the video.
    void PaintBubbleBay(engine::DrawList2D& list, const engine::Rect& r, float scale, double t);
    void PaintStarStack(engine::DrawList2D& list, const engine::Rect& r, float scale, double t);
    // The card's changing texts, remade when the second shown changes.
    void UpdateTexts();

    // Game seconds since the card came up; a clock started again starts it again.
    double Elapsed() const;

    Card card;
    bool banner = false;

    // Fingers that went down on the card and are still down.
    std::array<Press, engine::Input::kMaxTouches> presses{};
    long long closedOnFrame = -1;  // the frame a tap or the Back key closed the card
    long long offeredOnFrame = -1;
    bool takeOffered = false;  // the verdict on the pointer event last offered

    // Texts the draw list points at (they live as long as the card).
    std::string titleText;
    std::string placementText;
    int textsForSecond = -1;
    bool textsForClose = false;
    std::array<char, 8> countdownText{};
    std::array<char, 80> hintText{};

    AdCardArt art;
};

}  // namespace platform::sdk
