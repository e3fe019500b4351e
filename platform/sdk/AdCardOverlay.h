// AdCardOverlay (MINIMAL STAND-IN): the full-screen card of a shown ad and the banner strip.
// This is a plain placeholder with the shared interface only, so that the SDK stand-in builds
// and its tests run; it draws flat rectangles. The real card (its art, countdown and layout)
// replaces this file pair on merge.
//
// ShowCard puts a card up for `seconds` of game time; the close button (or Close()) takes it
// down and reports whether the countdown had run out; a tap on the card's body is a click.
// The card is modal: while it is up the game under it gets no pointer input. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Overlay.h"

namespace platform::sdk {

class AdCardOverlay : public engine::Overlay {
public:
    enum class Kind { Rewarded, Interstitial };
    struct Events {
        std::function<void()> tapped;                   // the card's body was tapped (a click)
        std::function<void(bool watchedToEnd)> closed;  // the close button, or Close()
    };

    // Below the toasts (1000): a toast still shows over a video.
    static constexpr int kOrder = 900;

    void ShowCard(Kind kind, std::string placement, double seconds, Events events);
    bool CardUp() const { return up; }
    double SecondsLeft() const;
    void Close();
    void Tap();
    void SetBanner(bool shown) { banner = shown; }
    bool BannerUp() const { return banner; }
    engine::Rect CloseButton(engine::Vector2 screenSize) const;
    engine::Rect CardBody(engine::Vector2 screenSize) const;

    int Order() const override { return kOrder; }
    bool Modal() const override { return up; }
    void OnPointer(const engine::PointerEvent& event, engine::Vector2 screenSize) override;
    void Paint(engine::DrawList2D& list, engine::Vector2 screenSize) override;

private:
    bool up = false;
    Kind kind = Kind::Rewarded;
    std::string placement;
    double endsAt = 0;  // game time the countdown runs out
    Events events;
    bool banner = false;
};

}  // namespace platform::sdk
