/*
 * Checks that the header of the game scene shows the player's stored icon, name, points and keys.
 * Each test fills the store, builds a header by hand and reads its widgets after one frame, so the
 * store has to be written before header() is called.
 */
#include <gtest/gtest.h>

#include "game/data/TestFiles.hpp"
#include "game/game_scene/GameSceneMenu.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {
namespace {

class GameSceneMenuTest : public testing::GameTest {
 protected:
  // The object is inactive while it is put together, so the menu starts only once its fields point
  // to the widgets. Each call builds a further header that reads the store afresh.
  GameSceneMenu& header() {
    ScreenObject& o = world().createObject("Header");
    o.setActive(false);
    GameSceneMenu& menu = o.add<GameSceneMenu>();
    menu.PlayerIcon = o.createChild("PlayerIcon").add<Image>();
    menu.PlayerName = o.createChild("PlayerName").add<RichText>();
    menu.IPPointText = o.createChild("IPPointText").add<RichText>();
    menu.KeysText = o.createChild("KeysText").add<RichText>();
    o.setActive(true);
    frames(1);
    return menu;
  }
};

TEST_F(GameSceneMenuTest, TheHeaderShowsTheStoredPlayerAsTheSceneOpens) {
  engine->store().setInt("CurrentIP", 12);
  engine->store().setInt("CurrentKeys", 3);
  GameSceneMenu& menu = header();
  EXPECT_EQ(menu.PlayerIcon->picturePath(), "Icons/1") << "no stored icon";
  EXPECT_EQ(menu.PlayerName->text(), "") << "no stored name";
  EXPECT_EQ(menu.IPPointText->text(), "12");
  EXPECT_EQ(menu.KeysText->text(), "3");

  engine->store().setString("Pname", "<b>Ayla</b>");
  engine->store().setInt("CurrentIcon", 7);
  GameSceneMenu& again = header();
  EXPECT_EQ(again.PlayerIcon->picturePath(), "Icons/7");
  EXPECT_EQ(again.PlayerName->text(), RichText::escape("<b>Ayla</b>")) << "the player's text is not markup";
}

TEST_F(GameSceneMenuTest, LoadDataCopiesTheLowerCaseLevelKey) {
  // The two keys differ only in the case of one letter and are separate entries; LoadData copies
  // the value from this one to "CurrentLevel".
  engine->store().setInt("Currentlevel", 12);
  GameSceneMenu& menu = header();
  menu.LoadData();
  EXPECT_EQ(engine->store().getInt("CurrentLevel", 0), 12);
  EXPECT_TRUE(engine->store().hasKey("ADCounter"));
}

}  // namespace
}  // namespace unveil::game
