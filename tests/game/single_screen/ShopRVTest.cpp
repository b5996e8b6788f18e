/*
 * Tests the timed offer that trades IP for keys. ShuffleIP draws a price and a duration into the
 * controller, OpenShopRV shows them, AcceptDeal moves the balances in the store, and a countdown
 * closes the panel when the time is up. Price, remaining time and panel are held by the
 * controller, so the tests read and sometimes overwrite them there. The engine is seeded, which
 * lets one test replay the draws with a second random source.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameRigs.hpp"
#include "game/single_screen/GameController.hpp"
#include "game/single_screen/ShopRV.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/random/Random.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

// Given to the engine and to the replaying source alike; the two must match for the draws to
// agree.
constexpr uint64_t kSeed = 11;

// The controller with the deal's fields wired, its deal panel and the message window.
class ShopRVTest : public ::testing::Test {
 protected:
  // Builds a new engine with the given stored IP, 5 keys and the lists to draw from. With the
  // default single price and duration the outcome of a draw is certain, whatever the seed.
  void start(int ip, std::vector<int> prices = {23}, std::vector<float> timers = {75}) {
    EngineConfig config = unveil::testing::quietConfig();
    config.seed = kSeed;
    engine = std::make_unique<Engine>(config);
    store().setInt("isOnBoarding", 1);
    store().setInt("CurrentIP", ip);
    store().setInt("CurrentKeys", 5);

    testing::buildMessageWindow(world());

    ScreenObject& o = world().createObject("GameController");
    // Kept inactive until the labels, lists and deal are wired, so that nothing comes up with half
    // its fields set.
    o.setActive(false);
    gc = &o.add<GameController>();
    ScreenObject& panel = world().createObject("RVShopCanvas");
    panel.setActive(false);
    gc->RVShopCanvas = panel;
    gc->shopRVIPText = panel.createChild("shopRVIPText").add<RichText>();
    gc->shopRVKeysText = panel.createChild("shopRVKeysText").add<RichText>();
    gc->shopRVTimerText = panel.createChild("shopRVTimerText").add<RichText>();
    gc->shopIPRVArray = std::move(prices);
    gc->timerGivenArray = std::move(timers);
    deal = &o.add<ShopRV>();
    deal->gameController = gc;
    o.setActive(true);
  }

  World& world() { return engine->world(); }
  PlayerStore& store() { return engine->store(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }
  bool panelShown() const { return gc->RVShopCanvas->activeSelf(); }
  std::string timer() const { return gc->shopRVTimerText->text(); }
  // An absent or hidden message window counts as no message, so tests can simply compare with "".
  std::string messageShown() const {
    ShopManager* m = ShopManager::instance(engine->world()).get();
    if (!m || !m->errorWindow || !m->errorWindow->activeSelf()) return "";
    return m->messageText->text();
  }
  // Shuffling comes first because opening alone draws nothing new and would show the previous
  // price and time.
  void openDeal() {
    deal->ShuffleIP();
    deal->OpenShopRV();
  }

  std::unique_ptr<Engine> engine;
  GameController* gc = nullptr;
  ShopRV* deal = nullptr;
};

TEST_F(ShopRVTest, APriceOfTwentyThreeTradesForFourKeys) {
  start(100);
  openDeal();
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(gc->isShopRVOpen);
  EXPECT_EQ(gc->shopRVIPText->text(), "-23");
  EXPECT_EQ(gc->shopRVKeysText->text(), "+4");
  deal->AcceptDeal();
  EXPECT_FALSE(panelShown());
  // 100 - 23 = 77 IP and 5 + 4 = 9 keys. The controller's own copies must follow the store.
  EXPECT_EQ(store().getInt("CurrentIP"), 77);
  EXPECT_EQ(store().getInt("CurrentKeys"), 9);
  EXPECT_EQ(gc->playerIP, 77);
  EXPECT_EQ(gc->playerKeys, 9);
}

TEST_F(ShopRVTest, AcceptingWithTooLittleIPShowsTheMessageAndChangesNothing) {
  // One IP short of the price of 23, the closest refusal.
  start(22);
  openDeal();
  deal->AcceptDeal();
  EXPECT_EQ(messageShown(), "Not Enough IP");
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(store().getInt("CurrentIP"), 22);
  EXPECT_EQ(store().getInt("CurrentKeys"), 5);
  engine->advance(2.2);
  EXPECT_EQ(messageShown(), "") << "the message goes after 2 s";
  EXPECT_TRUE(panelShown());

  // The panel is still open with the same offer, and the balance is taken from the store at the
  // moment of accepting.
  store().setInt("CurrentIP", 23);  // exactly the price is enough
  deal->AcceptDeal();
  EXPECT_EQ(store().getInt("CurrentIP"), 0);
  EXPECT_EQ(store().getInt("CurrentKeys"), 9);
}

// A message is about the panel it came from: it goes when the panel closes or opens again, and
// when the player goes back to the menu.
TEST_F(ShopRVTest, TheMessageGoesWithThePanel) {
  // Two ways out go through the deal and two through the controller, since both have to clear the
  // message.
  const std::function<void()> leave[] = {[&] { deal->CloseShopRV(); }, [&] { deal->OpenShopRV(); },
                                         [&] { gc->BackButton(); }, [&] { gc->LoadGame(); }};
  start(22);
  int way = 0;
  for (const auto& step : leave) {
    SCOPED_TRACE(way++);
    openDeal();
    deal->AcceptDeal();
    ASSERT_EQ(messageShown(), "Not Enough IP");
    step();
    EXPECT_EQ(messageShown(), "");
  }
}

// A price from the settings may be any int; paying the most negative one does not wrap round.
TEST_F(ShopRVTest, TheMostNegativePriceStopsTheBalanceAtTheTop) {
  start(100);
  openDeal();
  // Set after openDeal(), whose shuffle would overwrite it. Taking INT_MIN away from 100 exceeds
  // the range of int, so the balance must stop at INT_MAX.
  gc->randomIP = INT_MIN;
  deal->AcceptDeal();
  EXPECT_EQ(store().getInt("CurrentIP"), INT_MAX);
}

// Every price above the stored IP earns one more draw from the whole list, and the last draw
// stands; then the duration is drawn. Replaying the seeded source shows how many draws ran.
TEST_F(ShopRVTest, EachUnaffordablePriceRedrawsThePrice) {
  const std::vector<int> prices = {10, 23, 50, 80};
  const std::vector<float> timers = {30, 45, 60};
  struct Case {
    int ip;
    int redraws;
  };
  // The redraws equal the number of listed prices above the IP: 79 is below 80 only, giving 1; 20
  // is below 23, 50 and 80, giving 3. A price equal to the IP causes none.
  for (const Case c : {Case{100, 0}, Case{80, 0}, Case{79, 1}, Case{20, 3}, Case{0, 4}}) {
    SCOPED_TRACE("IP " + std::to_string(c.ip));
    start(c.ip, prices, timers);
    deal->ShuffleIP();
    // Repeats the draws in the same order as ShuffleIP: first price, redraws, then duration. One
    // draw more or less would shift the sequence. The last price stands even if it is still too
    // high.
    Random replay(kSeed);
    int price = prices[static_cast<size_t>(replay.range(0, 4))];
    for (int i = 0; i < c.redraws; ++i) price = prices[static_cast<size_t>(replay.range(0, 4))];
    const float duration = timers[static_cast<size_t>(replay.range(0, 3))];
    EXPECT_EQ(gc->randomIP, price);
    EXPECT_EQ(gc->randomTimer, duration);
  }
}

TEST_F(ShopRVTest, TheCountdownShowsTheSecondsPartOfTheTimeLeft) {
  start(100, {23}, {75});
  openDeal();
  frames();
  EXPECT_EQ(timer(), "14 Seconds") << "74.98 s left: 1 min 14 s";
  // Takes off the frame already run, so that exactly 9.7 s remain.
  engine->advance(75 - 9.7 - 1.0 / 60);
  EXPECT_NEAR(gc->randomTimer, 9.7f, 1.0f / 60);
  EXPECT_EQ(timer(), "09 Seconds");
  EXPECT_TRUE(panelShown());
  engine->advance(9.8);
  EXPECT_FALSE(panelShown()) << "the panel closes when the time runs out";
  EXPECT_EQ(gc->randomTimer, 0.0f);
  EXPECT_EQ(timer(), "00 Seconds");
}

TEST_F(ShopRVTest, TimerTextCases) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Whole minutes are dropped and fractions cut off: 125.5 s is 2 min 5.5 s, shown as "05".
  // Negative time reads as zero.
  for (const Case c :
       {Case{74.98f, "14 Seconds"}, Case{60, "00 Seconds"}, Case{59.99f, "59 Seconds"}, Case{9.7f, "09 Seconds"},
        Case{125.5f, "05 Seconds"}, Case{0.4f, "00 Seconds"}, Case{0, "00 Seconds"}, Case{-0.3f, "00 Seconds"}}) {
    EXPECT_EQ(ShopRV::timerText(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(ShopRVTest, ClosingThePanelDoesNotStopTheCountdown) {
  start(100, {23}, {30});
  openDeal();
  engine->advance(1);
  deal->CloseShopRV();
  EXPECT_FALSE(panelShown());
  engine->advance(10);
  // 30 - 1 - 10 = 19 s, so the time spent closed was counted too.
  EXPECT_NEAR(gc->randomTimer, 19, 0.05);
  gc->RVShopCanvas->setActive(true);  // shown by other means, it still closes when time is up
  engine->advance(19.1);
  EXPECT_FALSE(panelShown());
}

TEST_F(ShopRVTest, ReopeningASpentDealShowsThePanelForOneFrameOnly) {
  start(100, {23}, {1});
  openDeal();
  engine->advance(1.1);
  ASSERT_FALSE(panelShown());
  // Reopened without a shuffle, the remaining time is still zero, and the next frame closes the
  // panel again.
  deal->OpenShopRV();
  EXPECT_TRUE(panelShown());
  frames();
  EXPECT_FALSE(panelShown());
  openDeal();  // a fresh duration
  // Half a second, well within the fresh duration of 1 s.
  frames(30);
  EXPECT_TRUE(panelShown());
}

TEST_F(ShopRVTest, NoPricesInTheSceneDrawNothing) {
  start(100, {}, {});
  // With empty lists there is nothing to index, so the draw must be skipped and both values stay
  // at zero.
  deal->ShuffleIP();
  EXPECT_EQ(gc->randomIP, 0);
  EXPECT_EQ(gc->randomTimer, 0.0f);
}

}  // namespace
}  // namespace unveil::game
