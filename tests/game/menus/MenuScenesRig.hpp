#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameRigs.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game::testing {

// The shipped build list with its scene files, content and settings, a store in memory, a
// fixed seed and culture; helpers to press, read and look at the scene's objects by path.
class MenuScenesTest : public ::testing::Test {
 protected:
  MenuScenesTest() {
    EngineConfig config = unveil::testing::quietConfig();
    config.settings = unveil::testing::shippedSettings();
    config.seed = 7;
    config.culture = "en-US";
    engine = std::make_unique<Engine>(config);
    std::vector<std::string> errors;
    EXPECT_TRUE(registerGameScenes(*engine, errors)) << (errors.empty() ? "" : errors.front());
    engine->localization().setCurrentLanguage("English (United States)");
  }
  void TearDown() override { engine->world().clear(); }

  void open(std::string_view scene) {
    ASSERT_TRUE(engine->world().loadScene(scene)) << scene;
    frames(1);
    ASSERT_EQ(engine->world().activeScene(), scene);
  }
  void frames(int n = 1) { engine->runFrames(n); }
  void wait(double seconds) { engine->advance(seconds); }

  PlayerStore& store() { return engine->store(); }
  ScreenObject* at(std::string_view path) {
    ScreenObject* o = engine->world().findPath(path);
    EXPECT_TRUE(o) << "no object " << path;
    return o;
  }
  bool shown(std::string_view path) {
    ScreenObject* o = at(path);
    return o && o->activeInHierarchy();
  }
  bool interactable(std::string_view path) {
    ScreenObject* o = at(path);
    return o && isInteractable(*o);
  }
  std::string text(std::string_view path) {
    ScreenObject* o = at(path);
    if (!o) return "(no object)";
    if (auto* field = o->get<InputField>()) return field->text();
    return o->get<Text>() ? o->get<Text>()->text() : "(no text)";
  }
  std::string picture(std::string_view path) {
    ScreenObject* o = at(path);
    Image* image = o ? o->get<Image>() : nullptr;
    return image ? image->picturePath() : "(no image)";
  }
  // A press as a finger's would be: nothing happens unless the control is shown and interactable.
  bool click(std::string_view path) {
    ScreenObject* o = at(path);
    Button* button = o ? o->get<Button>() : nullptr;
    const bool ran = button && o->activeInHierarchy() && button->click();
    frames(1);
    return ran;
  }
  void type(std::string_view path, std::string_view typed) {
    ScreenObject* o = at(path);
    if (InputField* field = o ? o->get<InputField>() : nullptr) field->setText(typed);
  }
  std::string call(std::string_view operation) {
    std::string error = callOperation(*engine, operation);
    frames(1);
    return error;
  }
  std::string message() { return shown("errorWindow") ? text("messageText") : ""; }
  std::vector<std::string> events() { return unveil::testing::takeEvents(*engine); }

  std::unique_ptr<Engine> engine;
};

}  // namespace unveil::game::testing
