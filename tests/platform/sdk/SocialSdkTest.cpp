/*
 * Checks the social SDK's start-up and reporting without any network. init() only records the
 * request and its two callbacks; the next poll(), called once a frame, settles it and runs the
 * completion callback. The tests therefore alternate init() and poll() and look at the state
 * between them, while logged lines prove what was announced.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.hpp"
#include "platform/sdk/SocialSdk.hpp"

namespace unveil {
namespace {

class SocialSdkTest : public ::testing::Test {
 protected:
  Log log{LogOptions{.console = false, .filePath = {}, .capture = 10000}};
  SocialSdk sdk{log, "1234567890"};
  int completions = 0;
  std::vector<bool> shown;

  // Only registers the callbacks. A test has to call sdk.poll() before completions can rise.
  void init() {
    sdk.init([this] { ++completions; }, [this](bool isGameShown) { shown.push_back(isGameShown); });
  }
};

TEST_F(SocialSdkTest, InitialisationCompletesOnTheNextFrameOnce) {
  init();
  EXPECT_FALSE(sdk.isInitialized());
  EXPECT_EQ(completions, 0);
  sdk.poll();
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_EQ(completions, 1);
  sdk.poll();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(log.contains("Social SDK: initialising (app id 1234567890)"));
}

// The caller checks isInitialized() inside its callback, as the start-up code does.
TEST_F(SocialSdkTest, FailedInitialisationStillCallsBackButStaysUninitialised) {
  sdk.setInitFails(true);
  // Starts as true so that the check below fails if the callback never runs.
  bool initialisedInCallback = true;
  sdk.init([&] { initialisedInCallback = sdk.isInitialized(); }, nullptr);
  sdk.poll();
  EXPECT_FALSE(initialisedInCallback);
  EXPECT_FALSE(sdk.isInitialized());
}

TEST_F(SocialSdkTest, InitialisationStartedFromACallbackCompletesOnTheFollowingFrame) {
  int second = 0;
  // The inner init() runs while poll() is delivering the outer completion. It must wait for the
  // next poll() rather than finish within the same one, hence 0 and then 1.
  sdk.init([&] { sdk.init([&] { ++second; }, nullptr); }, nullptr);
  sdk.poll();
  EXPECT_EQ(second, 0);
  sdk.poll();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(sdk.initCalls(), 2);
}

TEST_F(SocialSdkTest, GameShownAndHiddenReachTheCallback) {
  sdk.reportGameShown(false);  // before init: nobody to tell, and no crash
  init();
  sdk.poll();
  sdk.reportGameShown(false);
  sdk.reportGameShown(true);
  // Exactly two entries: the report made before init() is dropped, not replayed later.
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(SocialSdkTest, ActivationsAreCountedAndLogged) {
  sdk.activateApp();
  sdk.activateApp();
  EXPECT_EQ(sdk.activations(), 2);
  EXPECT_TRUE(log.contains("Social SDK: app activated (2)"));
}

TEST(SocialSdkAppId, EmptyIdIsAllowed) {
  Log log(LogOptions{.console = false, .filePath = {}, .capture = 10000});
  SocialSdk sdk(log, "");
  // Both callbacks may be empty, so poll() has to complete without calling them.
  sdk.init(nullptr, nullptr);
  sdk.poll();
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_TRUE(log.contains("Social SDK: initialising (app id not set)"));
}

}  // namespace
}  // namespace unveil
