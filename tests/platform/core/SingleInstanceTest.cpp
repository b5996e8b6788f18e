/*
 * Checks how findOrCreateInstance settles on one object per class, and what it logs while doing
 * so. The fixture registers two component classes and two empty scenes, loads the first and
 * empties the log, so a case sees just its own lines. The cases then take a class through its
 * states: none present, one placed, two placed, and one handed out and then destroyed. logTexts()
 * hands over the captured lines and clears them, which is why some calls ignore its result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneCalls.hpp"
#include "platform/scene/SceneFile.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

// Two service classes that every screen reaches without a reference.
class Jukebox : public Component {
  UNVEIL_COMPONENT(Jukebox)
  UNVEIL_SINGLE_INSTANCE(_instance, FoundOrCreated)

 public:
  int plays = 0;
  void Play() { ++plays; }
};
// Declaring Play as an operation is what lets the text "Jukebox.Play" reach it in the last test.
void Jukebox::declare(Declaration<Jukebox>& d) { d.op(UNVEIL_MEMBER(Play)); }

class Tally : public Component {
  UNVEIL_COMPONENT(Tally)
  UNVEIL_SINGLE_INSTANCE(_instance, FoundOrCreated)
};
void Tally::declare(Declaration<Tally>&) {}

class SingleInstanceTest : public testing::EngineTest {
 protected:
  SingleInstanceTest() {
    engine->components().add<Jukebox>();
    engine->components().add<Tally>();
    world().registerScene("A", [](World&) {});
    world().registerScene("B", [](World&) {});
    world().loadScene("A");
    frames(1);
    // Drops what loading the scene logged; the first test counts exactly one line after its
    // request.
    logTexts();
  }
};

TEST_F(SingleInstanceTest, TheFirstRequestMakesAnInstanceThatOutlivesTheScene) {
  Jukebox* made = findOrCreateInstance<Jukebox>(world());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->object().name(), "Jukebox");
  const auto log = logTexts();
  ASSERT_EQ(log.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix check and the rest of the
  // line may vary.
  EXPECT_EQ(log[0].rfind("[Singleton] An instance of Jukebox is needed in the scene, so 'Jukebox'", 0), 0u) << log[0];
  EXPECT_EQ(findOrCreateInstance<Jukebox>(world()), made);
  EXPECT_TRUE(logTexts().empty()) << "a second request logs nothing";
  // Scene A is replaced here, yet the same pointer must come back: the created object does not
  // belong to the scene it was made in.
  world().loadScene("B");
  frames(1);
  EXPECT_EQ(findOrCreateInstance<Jukebox>(world()), made);
  EXPECT_NE(findOrCreateInstance<Tally>(world()), nullptr) << "each class has its own";
}

TEST_F(SingleInstanceTest, OnePlacedInTheSceneIsHandedOutAndTwoAreReported) {
  Jukebox& placed = world().createObject("Speakers").add<Jukebox>();
  frames(1);
  EXPECT_EQ(findOrCreateInstance<Jukebox>(world()), &placed);
  EXPECT_EQ(logTexts(), std::vector<std::string>{"[Singleton] Using instance already created: Speakers"});

  world().loadScene("B");
  frames(1);
  logTexts();
  // Jukebox already has its instance from the first half, so the two rivals are of the class that
  // has not been asked for yet.
  world().createObject("Left").add<Tally>();
  world().createObject("Right").add<Tally>();
  frames(1);
  EXPECT_NE(findOrCreateInstance<Tally>(world()), nullptr);
  EXPECT_EQ(logTexts(),
            std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more "
                                     "than 1 singleton! Reopening the scene might fix it."});
  EXPECT_EQ(world().findComponentsByType("Tally").size(), 2u) << "nothing made, nothing removed";
}

TEST_F(SingleInstanceTest, OnceAnInstanceIsDestroyedNoneIsHandedOutAgain) {
  world().createObject("Speakers").add<Jukebox>();
  frames(1);
  // This request makes the placed object the known instance before its scene goes.
  ASSERT_TRUE(findOrCreateInstance<Jukebox>(world()));
  world().loadScene("B");  // the scene that held it goes, and with it the instance
  frames(1);
  world().createObject("More").add<Jukebox>();
  frames(1);
  logTexts();
  EXPECT_EQ(findOrCreateInstance<Jukebox>(world()), nullptr) << "also with a live one elsewhere";
  EXPECT_EQ(logTexts(), std::vector<std::string>{"[Singleton] Instance 'Jukebox' already destroyed on application "
                                                 "quit. Won't create again - returning null."});
  // The destroyed state is held per class: Tally can still be created after Jukebox is refused.
  EXPECT_NE(findOrCreateInstance<Tally>(world()), nullptr);
}

TEST_F(SingleInstanceTest, ACallWithoutAPathReachesTheInstanceItsCodeWouldReach) {
  std::string error;
  // The spec names a class and an operation but no object, and no Jukebox was placed, so the first
  // call has to create one. A fresh instance on each call would leave plays at 1 instead of 2.
  auto call = parseCallSpec("Jukebox.Play", error);
  ASSERT_TRUE(call);
  ASSERT_TRUE(runCall(world(), engine->components(), *call, error)) << error;
  ASSERT_TRUE(runCall(world(), engine->components(), *call, error)) << error;
  Jukebox* jukebox = findOrCreateInstance<Jukebox>(world());
  ASSERT_TRUE(jukebox);
  EXPECT_EQ(jukebox->plays, 2) << "made on the first call, the same one on the second";
}

}  // namespace
}  // namespace unveil
