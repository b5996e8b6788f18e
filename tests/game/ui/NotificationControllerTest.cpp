/*
 * Drives a notification bar through showing, fading and hiding, with terms loaded by the fixture
 * so that the expected words are known. The fixture builds the bar, its image and its label, hands
 * the bar and label to the controller, and runs one frame so that it starts. Each test then calls
 * the controller and moves time forward to see when the bar goes and when the callback runs.
 */
#include <gtest/gtest.h>

#include "game/data/TestFiles.hpp"
#include "game/ui/NotificationController.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {
namespace {

const Color kWhite{1, 1, 1, 1};

class NotificationControllerTest : public testing::GameTest {
 protected:
  NotificationControllerTest() {
    engine->localization().loadTerms(
        "Term,English (United States),Portuguese (Brazil),German (Germany),Turkish\n"
        "NAMEERROR_TEXT,Name too short,Nome curto,Name zu kurz,Ad kısa\n"
        "LOGGING,Logging in...,Entrando...,Anmeldung...,Giriş...\n",
        "Terms.csv");
    ScreenObject& screen = world().createObject("Register");
    bar = &screen.createChild("NotificationBar");
    barImage = &bar->add<Image>();
    label = &bar->createChild("NotificationText").add<Text>("old");
    // The references are set before the first frame, because starting the controller already hides
    // the bar.
    bars = &screen.add<NotificationController>();
    bars->NotificationBar = bar;
    bars->NotificationText = label;
    frames(1);
  }

  ScreenObject* bar = nullptr;
  Image* barImage = nullptr;
  Text* label = nullptr;
  NotificationController* bars = nullptr;
};

TEST_F(NotificationControllerTest, StartingHidesTheBarAndMakesItTheInstance) {
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(NotificationController::Instance(engine->world()).get(), bars);
}

TEST_F(NotificationControllerTest, ATransientNotificationShowsTheTermThenFadesOut) {
  int done = 0;
  bars->ShowTransiantNotification("NAMEERROR_TEXT", 3, [&] { ++done; });
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(label->text(), "Name too short");
  // The 3 s are over and the fade has begun, but the bar is still up. By 3.15 s it is hidden, with
  // its colour back to white for the next message.
  advance(3.05);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_LT(barImage->color().a, 1.0f);
  advance(0.1);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(barImage->color(), kWhite);
  EXPECT_EQ(done, 1);
}

TEST_F(NotificationControllerTest, HidingEmptiesTheTextButARunningHideGoesOn) {
  bars->ShowNotification("LOGGING");
  EXPECT_EQ(label->text(), "Logging in...");
  int done = 0;
  bars->ShowTransiantNotification("LOGGING", 1, [&] { ++done; });
  // Hiding by hand takes effect at once but does not cancel the timed hide, so its callback still
  // arrives by 1.15 s.
  bars->HideNotification();
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(label->text(), "");
  advance(1.15);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace unveil::game
