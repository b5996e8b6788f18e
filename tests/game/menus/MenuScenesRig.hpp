#pragma once

#include <gtest/gtest.h>

#include <cmath>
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
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game::testing {

// The shipped build list with its scene files, content and settings, a store in memory, a
// fixed seed and culture; helpers to press, read and look at the scene's objects by path.
class MenuScenesTest : public ::testing::Test {
 protected:
  // `overlay`: a resource folder searched before the shipped resources.
  explicit MenuScenesTest(std::string overlay = {}) {
    EngineConfig config = unveil::testing::quietConfig();
    if (!overlay.empty()) config.resourceRoots = {std::move(overlay), UNVEIL_SOURCE_RESOURCES};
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
  // A finger's press and release on the object's middle. True when the press reached it (it is
  // shown, on top there, and takes presses); false when it would reach something else or nothing.
  bool click(std::string_view path) {
    ScreenObject* o = at(path);
    if (!o || !o->activeInHierarchy()) return false;
    const Vec2 middle = o->worldRect().center();
    const ScreenObject* hit = engine->events().hitTest(engine->world(), middle);
    const bool reaches = hit && (hit == o || hit->isDescendantOf(*o)) && isInteractable(*o);
    // Two taps at one place in a moment are a double tap, whose second press reaches nothing new.
    if (std::hypot(middle.x - lastTap_.x, middle.y - lastTap_.y) <= EventSystem::kDoubleTapSlop) {
      engine->advance(EventSystem::kDoubleTapSeconds + 0.05);
    }
    lastTap_ = middle;
    engine->events().pointerDown(middle);
    frames(1);
    engine->events().pointerUp(middle);
    frames(1);
    return reaches;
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

 private:
  Vec2 lastTap_{-1000, -1000};
};

}  // namespace unveil::game::testing
