// ShopBuilder: the gem shop's layout (ShopPanel): the dimmed screen, the card "Bg" with its
// title, the gem pack paid by a rewarded video (a BuyDiamondButton), the "no ads" offer and
// the close button.
#pragma once

namespace engine {
class Transform;
}

namespace ShopBuilder {

// Paths under the shop's panel, for the tests and the simulator's click lines.
inline constexpr const char* kCloseButton = "Bg/CloseButton";
inline constexpr const char* kVideoPack = "Bg/Pack (0)";
inline constexpr const char* kNoAdsButton = "Bg/NoAdsButton";

// The shop as the canvas's next child.
void Build(engine::Transform* canvas);

}  // namespace ShopBuilder
