/*
 * Checks that an element hides itself about three seconds after it appears, and that each new
 * appearance starts the count again. The tests step to 2.9 s and then to 3.05 s, which brackets
 * the moment.
 */
#include <gtest/gtest.h>

#include "game/data/TestFiles.hpp"
#include "game/ui/HideNotification.hpp"
#include "platform/core/ScreenObject.hpp"

namespace unveil::game {
namespace {

class HideNotificationTest : public testing::GameTest {
 protected:
  HideNotificationTest() {
    element = &world().createObject("Toast");
    element->add<HideNotification>();
    frames(1);
  }
  ScreenObject* element = nullptr;
};

TEST_F(HideNotificationTest, AnElementHidesItselfThreeSecondsAfterItIsSeen) {
  advance(2.9);
  EXPECT_TRUE(element->activeSelf());
  advance(0.15);
  EXPECT_FALSE(element->activeSelf());
}

TEST_F(HideNotificationTest, HidingItEarlyGivesTheNextAppearanceAFreshThreeSeconds) {
  advance(1.0);
  element->setActive(false);
  // A frame passes while hidden. Had the first count gone on, it would run out 2 s into the second
  // showing.
  frames(1);
  element->setActive(true);
  advance(2.9);
  EXPECT_TRUE(element->activeSelf()) << "not hidden 2 s into the second showing";
  advance(0.15);
  EXPECT_FALSE(element->activeSelf());
  element->setActive(true);
  advance(2.9);
  EXPECT_TRUE(element->activeSelf());
  advance(0.15);
  EXPECT_FALSE(element->activeSelf());
}

}  // namespace
}  // namespace unveil::game
