#pragma once

namespace unveil {
class World;
}

namespace unveil::game {

// The single-screen game: onboarding, menu, game, shop and timed-deal panels switched by one
// GameController, with the message window, the answer banner, the effect player and the
// reporter, laid out on the portrait design screen.
void buildSingleScreen(World& world);

}  // namespace unveil::game
