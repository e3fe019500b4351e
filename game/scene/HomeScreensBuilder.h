// HomeScreensBuilder: the layouts of the home screens on the UI canvas (720 x 1280 reference,
// y up): the start screen with its mode selector, gift, start control and shining buttons; the
// settings screen in both layouts; the currency bar with its gem effect; and the small dialogs
// (the gift's reward card, the shop's opening, credits, delete-all-data and quit). Every
// object the panels find by path is made here, with the art of ArtUi.
//
// Draw order follows the canvas's children: the screens first, then the bar, then the
// dialogs, so a dialog lies over the bar and the bar over the screens.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace HomeScreensBuilder {

// The start and settings screens under the canvas. Returns the collection button's badge
// (the collection lists switch it on when something new can be had).
engine::GameObject* BuildScreens(engine::Transform* canvas);

// The currency bar, the reward card, the shop's body and the credits, delete-all-data and
// quit dialogs under the canvas, and the cross-promotion list's container on a canvas of its
// own (it stays up while the game's UI canvas is switched off).
void BuildBarAndDialogs(engine::Transform* canvas);

// The gift lists of the start screen: waits between gifts (entry 0 unused) and gem amounts.
inline constexpr int kGiftTimes[] = {0, 180, 300, 480, 600, 900};
inline constexpr int kGiftCoins[] = {20, 30, 40, 50, 60};

}  // namespace HomeScreensBuilder
