/*
 * Exercises the power-ups that appear on the game panel: what a pickup logs and pays, when the
 * object removes itself, and how the cool-down of a type is counted down. The fixture creates a
 * controller and a panel, and place() puts a started power-up on that panel. Tests then advance
 * engine time to just before and just after a deadline and look for the object by name. The
 * cool-down belongs to the type and not to the object, so a second power-up of the same type
 * inherits the wait left by the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/single_screen/GameController.hpp"
#include "game/single_screen/PowerUp.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Text.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

class PowerUpTest : public unveil::testing::EngineTest {
 protected:
  PowerUpTest() {
    // Created before any power-up, because a power-up looks the controller up when it starts.
    world().createObject("GameController").add<GameController>();
    panel = &world().createObject("GameCanvas");
  }
  // Adds a power-up named after its type and runs a frame so that it starts. Reading the log at
  // the end discards start-up lines, so a test sees only what its own steps log. Fields such as
  // the reward are set by the caller after this returns.
  PowerUp& place(PowerUp::Type type, float removeAfter = 10) {
    ScreenObject& o = panel->createChild("PowerUp_" + std::string(PowerUp::nameOf(type)));
    PowerUp& p = o.add<PowerUp>();
    p.powerUpType = type;
    p.removeAfter = removeAfter;
    frames();  // started
    logTexts();
    return p;
  }
  bool present(const std::string& name) const { return panel->findChild(name) != nullptr; }

  ScreenObject* panel = nullptr;
};

TEST_F(PowerUpTest, PickingUpLogsTheAdvertisementAndRemovesThePowerUp) {
  struct Case {
    PowerUp::Type type;
    const char* line;
  };
  for (const Case c :
       {Case{PowerUp::Type::FreeIP, "SHOW AD FOR FREE IP"}, Case{PowerUp::Type::FreeKey, "SHOW AD FOR FREE KEYS"},
        Case{PowerUp::Type::IPBooster, "SHOW AD FOR FREE BOOSTER"},
        Case{PowerUp::Type::Exchanger, "SHOW AD FOR FREE BOOSTER"}}) {
    const std::string name = "PowerUp_" + std::string(PowerUp::nameOf(c.type));
    SCOPED_TRACE(name);
    PowerUp& p = place(c.type);
    EXPECT_NE(p.controller(), nullptr) << "the controller is looked up at start";
    p.Pickup();
    EXPECT_EQ(logTexts(), std::vector<std::string>{c.line});
    // 0.08 s and then 0.13 s after the pickup, one on either side of the 0.1 s removal delay.
    engine->advance(0.08);
    EXPECT_TRUE(present(name));
    engine->advance(0.05);
    EXPECT_FALSE(present(name)) << "gone 0.1 s after the pickup";
  }
}

TEST_F(PowerUpTest, TwoPickupsWithinATenthOfASecondLogTwiceAndRemoveOnce) {
  PowerUp& p = place(PowerUp::Type::FreeKey);
  p.Pickup();
  engine->advance(0.05);
  p.Pickup();
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"SHOW AD FOR FREE KEYS", "SHOW AD FOR FREE KEYS"}));
  // 0.12 s after the first pickup but only 0.07 s after the second. Had the second restarted the
  // delay, the object would still be there.
  engine->advance(0.07);
  EXPECT_FALSE(present("PowerUp_FreeKey")) << "the first pickup's removal stands";
}

TEST_F(PowerUpTest, APowerUpRemovesItselfHalfASecondAfterItsLifetime) {
  place(PowerUp::Type::IPBooster, 3);
  // Lifetime 3 s plus the half second is 3.5 s: still present at 3.4 s, gone at 3.55 s.
  engine->advance(3.4);
  EXPECT_TRUE(present("PowerUp_IPBooster"));
  engine->advance(0.15);
  EXPECT_FALSE(present("PowerUp_IPBooster"));
  EXPECT_TRUE(logTexts().empty()) << "no advertisement when nobody picked it up";
}

// The game panel may be hidden while a power-up waits; its lifetime still counts.
TEST_F(PowerUpTest, HidingThePanelDoesNotStretchTheLifetime) {
  place(PowerUp::Type::FreeIP, 3);
  engine->advance(1);
  panel->setActive(false);
  engine->advance(2);
  panel->setActive(true);
  // The hidden 2 s count: 1 + 2 + 0.45 = 3.45 s is just short of 3.5 s, and 3.6 s is past it.
  engine->advance(0.45);
  EXPECT_TRUE(present("PowerUp_FreeIP"));
  engine->advance(0.15);
  EXPECT_FALSE(present("PowerUp_FreeIP"));

  place(PowerUp::Type::FreeKey, 3);
  panel->setActive(false);
  engine->advance(6);  // past its time while hidden
  panel->setActive(true);
  // The lifetime ran out while hidden, yet the final half second is counted from the moment the
  // panel is shown again: present after 0.45 s, gone after 0.6 s.
  engine->advance(0.45);
  EXPECT_TRUE(present("PowerUp_FreeKey"));
  engine->advance(0.15);
  EXPECT_FALSE(present("PowerUp_FreeKey"));
}

// A pickup pays its type's reward once; until the type's cool-down is over a power-up of the
// same type counts the wait down, pays nothing and stays.
TEST_F(PowerUpTest, EachTypePaysOnceAndThenCountsItsCooldownDown) {
  struct Case {
    PowerUp::Type type;
    int amount;
    const char* key;  // the stored balance it pays into; none for the boosted answers
  };
  // IPBooster has to stay last: each round resets BoosterCounter, and the check after the loop
  // reads what its two paid pickups left.
  const Case cases[] = {
      {PowerUp::Type::FreeIP, 5, "CurrentIP"},
      {PowerUp::Type::FreeKey, 1, "CurrentKeys"},
      {PowerUp::Type::Exchanger, 2, "CurrentKeys"},
      {PowerUp::Type::IPBooster, 3, nullptr},
  };
  GameController& gc = *world().findComponent<GameController>(true);
  PlayerStore& store = engine->store();
  for (const Case& c : cases) {
    const std::string name = "PowerUp_" + std::string(PowerUp::nameOf(c.type));
    SCOPED_TRACE(name);
    store.setInt("CurrentIP", 10);
    store.setInt("CurrentKeys", 0);
    gc.isIPBooster = false;
    gc.BoosterCounter = 0;
    // The label hangs from the panel and not from the power-up, so it survives the first one's
    // removal and can serve the second.
    ScreenObject& label = panel->createChild(name + "Countdown");
    label.add<Text>();
    PowerUp& first = place(c.type);
    first.rewardAmount = c.amount;
    first.cooldownSeconds = 300;
    first.countdownText = label.get<Text>();
    EXPECT_TRUE(first.Pickup());
    if (c.key) {
      const int before = std::string(c.key) == "CurrentIP" ? 10 : 0;
      EXPECT_EQ(store.getInt(c.key), before + c.amount);
    } else {
      EXPECT_TRUE(gc.isIPBooster);
      EXPECT_EQ(gc.BoosterCounter, c.amount);
    }
    engine->advance(0.2);
    ASSERT_FALSE(present(name));

    // A lifetime of 1000 s keeps the second power-up from expiring during the 300 s wait.
    PowerUp& second = place(c.type, 1000);
    second.rewardAmount = c.amount;
    second.cooldownSeconds = 300;
    second.countdownText = label.get<Text>();
    engine->advance(60);
    EXPECT_TRUE(label.activeSelf());
    // About 60.2 s have passed since the paid pickup, leaving roughly 239.8 s. "4:00" shows that a
    // started second is rounded up.
    EXPECT_EQ(label.get<Text>()->text(), "4:00");
    EXPECT_FALSE(second.Pickup());
    engine->advance(0.2);
    EXPECT_TRUE(present(name)) << "a power-up that paid nothing stays";
    if (c.key) {
      EXPECT_EQ(store.getInt(c.key), (std::string(c.key) == "CurrentIP" ? 10 : 0) + c.amount);
    } else {
      EXPECT_EQ(gc.BoosterCounter, c.amount);
    }
    // Brings the total to about 300.4 s, just past the 300 s cool-down.
    engine->advance(240);
    EXPECT_FALSE(label.activeSelf()) << "no countdown once the wait is over";
    EXPECT_TRUE(second.Pickup());
    engine->advance(0.2);
    EXPECT_FALSE(present(name));
    panel->findChild(name + "Countdown")->destroy();
    frames();
  }
  // Two paid pickups of 3 each; the refused one between them added nothing.
  EXPECT_EQ(gc.BoosterCounter, 6) << "boosted answers add up";
}

// A still screen with a countdown sleeps between its numbers: the loop is woken at the next one.
TEST_F(PowerUpTest, ItsCountdownAsksForAFrameAtItsNextNumberOnly) {
  ScreenObject& label = panel->createChild("PowerUp_FreeIPCountdown");
  Text& shown = label.add<Text>();
  PowerUp& first = place(PowerUp::Type::FreeIP);
  first.cooldownSeconds = 300;
  ASSERT_TRUE(first.Pickup());
  engine->advance(0.2);
  PowerUp& second = place(PowerUp::Type::FreeIP, 1000);
  second.cooldownSeconds = 300;
  second.countdownText = &shown;
  // The odd quarter second stops between two numbers, so the next change is a fraction of a second
  // away and not due at once.
  engine->advance(10.25);
  const std::string before = shown.text();
  const double wait = engine->nextFrameDue() - engine->clock().realTime;
  EXPECT_GT(wait, 0.1) << "no frame before the number changes";
  EXPECT_LE(wait, 1.01);
  // A single frame of exactly the announced length must change the text, which proves the wake-up
  // is not too early.
  engine->frame(wait);
  EXPECT_NE(shown.text(), before);
}

TEST_F(PowerUpTest, TypesAreKnownByTheirNames) {
  for (auto type :
       {PowerUp::Type::IPBooster, PowerUp::Type::FreeKey, PowerUp::Type::FreeIP, PowerUp::Type::Exchanger}) {
    EXPECT_EQ(PowerUp::typeNamed(PowerUp::nameOf(type)), type);
  }
  EXPECT_EQ(PowerUp::typeNamed("FreeGems"), std::nullopt);
  // Pins the numeric value, so reordering the enumerators is noticed here.
  EXPECT_EQ(static_cast<int>(PowerUp::Type::Exchanger), 3);
}

}  // namespace
}  // namespace unveil::game
