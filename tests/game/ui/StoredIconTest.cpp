/*
 * Checks which picture an icon shows for the number kept in the store. A missing, zero or negative
 * number falls back to the first icon. The store is read when the icon becomes active and again on
 * Show(), not in between.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/TestFiles.hpp"
#include "game/ui/StoredIcon.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"

namespace unveil::game {
namespace {

class StoredIconTest : public testing::GameTest {
 protected:
  // The object stays inactive until the image is assigned, because activation is what makes the
  // icon read the store and set the picture.
  StoredIcon& add(Image* image) {
    ScreenObject& o = world().createObject("Icon");
    o.setActive(false);
    StoredIcon& icon = o.add<StoredIcon>();
    icon.image = image;
    o.setActive(true);
    return icon;
  }
  Image& header() { return world().createObject("Header").add<Image>(); }
};

TEST_F(StoredIconTest, ShowsTheStoredNumberAndTheFirstIconWhileThereIsNone) {
  const std::vector<std::pair<std::optional<int>, std::string>> cases = {
      {std::nullopt, "Icons/1"}, {0, "Icons/1"}, {-3, "Icons/1"}, {1, "Icons/1"}, {7, "Icons/7"}};
  for (const auto& [stored, shown] : cases) {
    // Emptied for each case, so that the number of the previous one cannot stand in for "none".
    engine->store().deleteAll();
    if (stored) engine->store().setInt("CurrentIcon", *stored);
    Image& image = header();
    add(&image);
    EXPECT_EQ(image.picturePath(), shown) << (stored ? std::to_string(*stored) : "none");
    world().clear();
  }
}

TEST_F(StoredIconTest, ShowReadsTheStoreAgainAndAMissingImageIsSkipped) {
  Image& image = header();
  StoredIcon& icon = add(&image);
  engine->store().setInt("CurrentIcon", 12);
  // The stored number changed after activation, so the old picture remains until Show() is called.
  EXPECT_EQ(image.picturePath(), "Icons/1");
  icon.Show();
  EXPECT_EQ(image.picturePath(), "Icons/12");
  add(nullptr).Show();
}

}  // namespace
}  // namespace unveil::game
