/*
 * Calls four logging hooks on a bare engine and compares the queued events, in call order, with
 * their expected text; then checks that initialization is a separate step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/TestFiles.hpp"
#include "game/sdk/AnalyticsManager.hpp"
#include "platform/sdk/Analytics.hpp"

namespace unveil::game {
namespace {

TEST(AnalyticsManagerTest, EachHookSendsOneEventNamedAfterItWithItsArgumentsAndChangesNothingElse) {
  testing::ResourceDir dir;
  Engine engine(dir.engineConfig());
  AnalyticsManager* hooks = AnalyticsManager::Instance(engine.world());
  ASSERT_TRUE(hooks);
  hooks->logBackButtonEvent(5, 12, 40, "THOR");
  hooks->logUnlockEvent(4, 10, "Q");
  hooks->logLoginEvent("Ayla", 3, 6);
  hooks->logEventBuyEvent(30, 2);
  std::vector<std::string> sent;
  // Events are compared as text: the hook's name and its arguments joined by colons, so (4, 10,
  // "Q") ends in 4:10:Q.
  for (const auto& e : engine.analytics().takeEvents()) sent.push_back(e.describe());
  EXPECT_EQ(sent, (std::vector<std::string>{"design logBackButtonEvent:5:12:40:THOR", "design logUnlockEvent:4:10:Q",
                                            "design logLoginEvent:Ayla:3:6", "design logEventBuyEvent:30:2"}));
  // Logging must work before Initialize() and must not set this flag itself.
  EXPECT_FALSE(hooks->initialized);
  hooks->Initialize();
  EXPECT_TRUE(hooks->initialized);
  engine.world().clear();
}

}  // namespace
}  // namespace unveil::game
