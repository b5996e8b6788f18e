#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ui/ShopManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneCalls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game::testing {

// The message window as scenes lay it out: "Messages" (stays shown) holding errorWindow,
// its panel and the messageText label.
inline ShopManager& buildMessageWindow(World& world) {
  ScreenObject& messages = world.createObject("Messages");
  messages.setActive(false);
  ScreenObject& window = messages.createChild("errorWindow");
  ScreenObject& panel = window.createChild("errorPanel");
  Image& image = panel.add<Image>();
  RichText& label = panel.createChild("messageText").add<RichText>();
  ShopManager& manager =
      messages.add<ShopManager>(Ref<ScreenObject>(window), Ref<Image>(&image), Ref<RichText>(&label));
  messages.setActive(true);
  return manager;
}

// Runs "[Path:]Class.Operation ARG…" as a scene control or the driver would; "" when it ran,
// otherwise what went wrong.
inline std::string callOperation(Engine& engine, std::string_view call) {
  std::string error;
  if (auto spec = parseCallSpec(call, error)) runCall(engine.world(), engine.components(), *spec, error);
  return error;
}

// An engine with the shipped content and settings and the SingleScreen scene registered,
// seeded and in a fixed culture so runs repeat; its store in memory unless a file is named.
inline std::unique_ptr<Engine> shippedSingleScreenEngine(std::string storePath = {}) {
  EngineConfig config = unveil::testing::quietConfig();
  config.storePath = std::move(storePath);
  config.settings = unveil::testing::shippedSettings();
  config.seed = 7;
  config.culture = "en-US";
  auto engine = std::make_unique<Engine>(config);
  std::vector<std::string> errors;
  EXPECT_TRUE(engine->registerSceneFiles({"SingleScreen"}, errors)) << (errors.empty() ? "" : errors.front());
  return engine;
}

}  // namespace unveil::game::testing
