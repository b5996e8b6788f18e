#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/TestFiles.hpp"
#include "game/game_scene/GamePlayNEW.hpp"
#include "game/game_scene/UnlockerScriptnNEW.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RichText.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game::testing {

// The shipped game scene file over the shipped content (and a resource folder of the test's own
// searched first), seeded and in a fixed culture so runs repeat. A test sets the store and any
// scene values (`set("GamePlayNEW.NumberOfTiles=10")`), then opens the scene.
class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() {
    EngineConfig config = dir.engineConfig();
    config.settings = unveil::testing::shippedSettings();
    config.seed = 7;
    config.culture = "en-US";
    engine = std::make_unique<Engine>(config);
  }
  void TearDown() override { engine->world().clear(); }

  // A scene value for this run, as `--set` gives it.
  void set(const std::string& assignment) {
    std::string error;
    ASSERT_TRUE(engine->scenes().addOverride(assignment, error)) << error;
  }
  // A built order in which level L plays question L-1 (Zeus, Hera, Poseidon, ...).
  void knownOrder(int levels = 178) {
    for (int slot = 0; slot < levels; ++slot) store().setInt("MyNext" + std::to_string(slot), slot);
    store().setInt("MyFirstUp", levels);
    store().setInt("NumChamps", levels);
  }
  void open() {
    if (!registered_) {
      std::vector<std::string> errors;
      ASSERT_TRUE(engine->registerSceneFiles({"GameScene"}, errors)) << errors.front();
      registered_ = true;
    }
    ASSERT_TRUE(world().loadScene("GameScene"));
    frames(1);
  }

  World& world() { return engine->world(); }
  PlayerStore& store() { return engine->store(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }
  void advance(double seconds) { engine->advance(seconds); }

  ScreenObject& object(const std::string& name) {
    ScreenObject* o = world().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
  bool interactable(const std::string& name) { return object(name).get<Button>()->interactable(); }
  // A press as a finger gives it: nothing when the button does not take presses.
  bool press(const std::string& name) { return object(name).get<Button>()->click(); }
  std::string text(const std::string& name) {
    ScreenObject& o = object(name);
    if (auto* field = o.get<InputField>()) return field->text();
    return o.get<Text>()->text();
  }
  std::string picture(const std::string& name) { return object(name).get<Image>()->picturePath(); }
  void answer(const std::string& typed) {
    object("PlayerAnswerText").get<InputField>()->setText(typed);
    press("DoneButton");
  }
  GamePlayNEW& game() { return *world().findComponent<GamePlayNEW>(true); }
  UnlockerScriptnNEW& unlocker() { return *world().findComponent<UnlockerScriptnNEW>(true); }
  std::vector<std::string> events() { return unveil::testing::takeEvents(*engine); }
  std::vector<std::string> logTexts() { return unveil::testing::takeLogTexts(*engine); }

  ResourceDir dir;
  std::unique_ptr<Engine> engine;

 private:
  bool registered_ = false;
};

}  // namespace unveil::game::testing
