/*
 * Checks that calls listed in a scene file run by themselves once the scene has started, in the
 * order written, or after a delay. The calls append to a shared diary, which is compared after
 * each step of engine time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

class Diary : public Component {
  UNVEIL_COMPONENT(Diary)

 public:
  // Static, so the test can read it without finding the component; it outlives any engine and is
  // therefore cleared before the scene loads.
  static inline std::vector<std::string> lines;
  void Note(const std::string& line) { lines.push_back(line); }
};
void Diary::declare(Declaration<Diary>& d) { d.op(UNVEIL_MEMBER(Note)); }

TEST(StartCallsTest, TheCallsRunInOrderWhenTheSceneStartsOrTheirDelayLater) {
  auto engine = std::make_unique<Engine>(testing::quietConfig());
  engine->components().add<Diary>();
  std::vector<std::string> errors;
  const auto scene = parseSceneFile(R"(
[[object]]
path = "Diary"
Diary = {}
[[object]]
path = "Later"
StartCalls = { delay = 1.5, calls = ["Diary.Note later"] }
[[object]]
path = "Now"
StartCalls = { calls = ["Diary.Note first", "Diary.Note second"] }
)",
                                    "scenes/Start.toml", engine->components(), errors);
  ASSERT_TRUE(scene) << errors.front();
  // The description is captured by reference, so it must stay alive until the load has run.
  engine->world().registerScene("Start", [&](World& w) { engine->scenes().instantiate(*scene, w); });
  Diary::lines.clear();
  engine->world().loadScene("Start");
  engine->frame(1.0 / 60);
  EXPECT_EQ(Diary::lines, (std::vector<std::string>{"first", "second"}));
  // At most about 1.417 seconds have passed here, short of the delay of 1.5; the next 0.2 carry
  // the time past it.
  engine->advance(1.4);
  EXPECT_EQ(Diary::lines.size(), 2u);
  engine->advance(0.2);
  EXPECT_EQ(Diary::lines, (std::vector<std::string>{"first", "second", "later"}));
  engine->world().clear();
}

}  // namespace
}  // namespace unveil
