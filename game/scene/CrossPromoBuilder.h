// CrossPromoBuilder: the cross-promotion list inside its sliding background (the start screen's
// "Nuvik" container): a scroll view below the title whose content holds the rows, the row
// template the list makes its rows from, and the list itself (PellowGameCenter) on the view.
//
// A row is a cream card 405 units high across the screen: the app's icon on the left (a
// placeholder tile until the download arrives), its name and description beside it and a
// "PLAY" button in the lower right corner; the template keeps all four hidden, so an unfilled
// row is an empty card.
#pragma once

namespace engine {
class Transform;
}

namespace CrossPromoBuilder {

// The row template's path (engine::Templates).
inline constexpr const char* kItemTemplate = "UI/GameCenterItem";
// The scroll view's name under the container's background.
inline constexpr const char* kScrollViewName = "GameCenterList";

// Builds the list under `background` (the container's full-screen background); the view
// leaves `top` units free at the top for the title and the back button.
void Build(engine::Transform* background, float top);

}  // namespace CrossPromoBuilder
