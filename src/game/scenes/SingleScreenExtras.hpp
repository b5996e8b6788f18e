#pragma once

namespace unveil {
class ScreenObject;
class World;
}  // namespace unveil

namespace unveil::game {

// The single-screen scene's extras, laid out on panels the scene already has. Each builder finds
// the scene's GameController itself; a missing controller or panel is logged and that part is
// left out.

// The grouped icon shop (VxShop) on `shopCanvas`. The shop builds itself at once (restoring the
// remembered icon on the header) and hides the panel again.
void buildGroupedShop(World& world, ScreenObject& shopCanvas);
// The timed deal's panel on `rvShopCanvas` and its operations (ShopRV, on the controller's object).
void buildTimedDeal(World& world, ScreenObject& rvShopCanvas);
// `ShopButton` (opens the shop) and `DealButton` (draws and opens a deal) on the menu panel.
void buildMenuButtons(World& world, ScreenObject& menuCanvas);
// Floating power-ups `PowerUp_<Type>` on the game panel.
void buildPowerUps(World& world, ScreenObject& gamePanel);
// The win and lose sequences, each on a full-screen layer of its own above the panels.
void buildWinLoseSequences(World& world);

// All of the above, on the scene's `MenuCanvas`, `ShopCanvas`, `GameCanvas` and `RVShopCanvas`.
// Called once, after the SingleScreen scene's own objects are built and its controller started.
void buildSingleScreenExtras(World& world);

}  // namespace unveil::game
