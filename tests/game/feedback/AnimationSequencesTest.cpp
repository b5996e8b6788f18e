/*
 * Runs the win and lose animations on the engine's clock and checks their colours, flame scale,
 * touch blocking and callbacks at chosen moments. The fixture builds one layer for each
 * controller, with a backdrop image on the controller's own object and the sprites and flame as
 * children. Tests start a sequence with PlayAnimation, move time on with advance and look at the
 * parts just before and just after a step is due. The callback comes at 3.5 s while the last fades
 * end later, so being called back and being faded out are checked separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/GameRigs.hpp"
#include "game/feedback/LoseAnimationController.hpp"
#include "game/feedback/WinAnimationController.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticlePlayer.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

const Color kClear{0, 0, 0, 0};
const Color kWhite{1, 1, 1, 1};

// Both sequences on one backdrop each, with the same parts (the lose one has no wings).
class AnimationSequencesTest : public unveil::testing::EngineTest {
 protected:
  // Each layer stays inactive while its parts are attached and is switched on last, so the
  // controllers find their references filled when they first become active. Activating a layer
  // earlier would leave the parts as built, white and visible.
  AnimationSequencesTest() {
    ScreenObject& w = layer("Win");
    win = &w.add<WinAnimationController>();
    win->center = part(w, "WinCenter");
    win->leftWing = part(w, "WinLeftWing");
    win->rightWing = part(w, "WinRightWing");
    win->flame = flame(w, "WinFlame");
    w.setActive(true);
    ScreenObject& l = layer("Lose");
    lose = &l.add<LoseAnimationController>();
    lose->center = part(l, "LoseCenter");
    lose->flame = flame(l, "LoseFlame");
    l.setActive(true);
  }
  ScreenObject& layer(const char* name) {
    ScreenObject& o = world().createObject(name);
    o.setActive(false);
    // The image has to sit on the same object as the controller, because backdrop() looks it up
    // there.
    o.add<Image>(Color{0, 0, 0, 0});
    return o;
  }
  static SpriteRenderer& part(ScreenObject& root, const char* name) {
    SpriteRenderer& s = root.createChild(name).add<SpriteRenderer>();
    // White is the opposite of what the creation test expects, so that test passes only if the
    // controller cleared the sprite itself. The flame's auto loop below is switched on for the
    // same reason.
    s.setColor(kWhite);
    return s;
  }
  static ScreenObject& flame(ScreenObject& root, const char* name) {
    ScreenObject& f = root.createChild(name);
    f.add<ParticlePlayer>().setAutoLoop(true);
    return f;
  }
  // Dereferences without a check, so it may only be given a component whose object carries an
  // Image.
  static Image& backdrop(const Component& c) { return *c.object().get<Image>(); }
  static ParticlePlayer& player(const Ref<ScreenObject>& flameObject) { return *flameObject->get<ParticlePlayer>(); }

  // Both components belong to objects in the engine's world; the fixture only points at them.
  WinAnimationController* win = nullptr;
  LoseAnimationController* lose = nullptr;
};

// No frame has run yet: the hidden state must be there as soon as the layers are active.
TEST_F(AnimationSequencesTest, CreationHidesEverythingAndStopsTheFlame) {
  for (const auto& sprite : {win->center, win->leftWing, win->rightWing, lose->center}) {
    EXPECT_FALSE(sprite->object().activeSelf());
    EXPECT_EQ(sprite->color(), kClear);
  }
  for (const auto& f : {win->flame, lose->flame}) {
    EXPECT_FALSE(f->activeSelf());
    EXPECT_EQ(f->transform().scale, (Vec2{0, 0}));
    EXPECT_FALSE(player(f).autoLoop());
    EXPECT_FALSE(player(f).running());
  }
  EXPECT_FALSE(backdrop(*win).raycastTarget());
  EXPECT_FALSE(backdrop(*lose).raycastTarget());
}

TEST_F(AnimationSequencesTest, TheWinSequenceRunsItsStepsAndCallsBackAtThreeAndAHalfSeconds) {
  int done = 0;
  win->PlayAnimation([&] { ++done; });
  EXPECT_TRUE(backdrop(*win).raycastTarget()) << "the backdrop blocks touches while it plays";
  EXPECT_TRUE(win->center->object().activeSelf());
  EXPECT_TRUE(win->leftWing->object().activeSelf());
  EXPECT_TRUE(win->flame->activeSelf());
  // The controller stopped the loop at creation and has to turn it on again for the win sequence.
  EXPECT_TRUE(player(win->flame).autoLoop());
  EXPECT_TRUE(player(win->flame).running());

  engine->advance(0.95);
  EXPECT_GT(win->center->color().a, 0.5f);
  EXPECT_EQ(win->leftWing->color(), kClear) << "the wings wait a second";
  EXPECT_EQ(win->flame->transform().scale, (Vec2{0, 0}));
  engine->advance(0.2);
  EXPECT_GT(win->rightWing->color().a, 0.0f);
  EXPECT_EQ(win->flame->transform().scale, (Vec2{0, 0})) << "the flame grows from 1.25 s";
  // By now 0.95 + 0.2 + 1.6 = 2.75 s have passed. The flame, growing since 1.25 s, has reached its
  // full scale of 0.5, which it still has at the end of the test.
  engine->advance(1.6);  // 2.75 s
  EXPECT_NEAR(win->flame->transform().scale.x, 0.5f, 1e-3);
  EXPECT_EQ(win->center->color(), kWhite);
  EXPECT_NEAR(backdrop(*win).alpha(), 0.9f, 1e-3);

  // The checks at 3.45 s and 3.55 s close in on the 3.5 s mark from both sides. The margin of 0.05
  // s leaves room for the callback to fall on a whole frame.
  engine->advance(0.7);  // 3.45 s
  EXPECT_EQ(done, 0);
  engine->advance(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(backdrop(*win).raycastTarget());
  EXPECT_FALSE(player(win->flame).running());
  EXPECT_FALSE(player(win->flame).autoLoop());

  // At 5.15 s the fades are over. The parts are transparent but stay active, so a part's active
  // flag says nothing about whether a sequence has ended.
  engine->advance(1.6);  // past the last fades
  EXPECT_EQ(win->center->color(), kClear);
  EXPECT_EQ(win->leftWing->color(), kClear);
  EXPECT_EQ(backdrop(*win).alpha(), 0.0f);
  EXPECT_TRUE(win->center->object().activeSelf()) << "nothing is hidden again";
  EXPECT_TRUE(win->flame->activeSelf());
  EXPECT_NEAR(win->flame->transform().scale.y, 0.5f, 1e-3);
  EXPECT_EQ(done, 1);
}

TEST_F(AnimationSequencesTest, TheLoseFlameBurnsWithoutLooping) {
  int done = 0;
  lose->PlayAnimation([&] { ++done; });
  EXPECT_TRUE(player(lose->flame).running());
  // Here the loop stays off, as creation left it, where the win sequence switches it on.
  EXPECT_FALSE(player(lose->flame).autoLoop());
  EXPECT_TRUE(backdrop(*lose).raycastTarget());
  engine->advance(2.75);
  EXPECT_NEAR(lose->flame->transform().scale.x, 0.5f, 1e-3);
  engine->advance(0.7);
  EXPECT_EQ(done, 0);
  engine->advance(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(player(lose->flame).running());
  EXPECT_FALSE(backdrop(*lose).raycastTarget());
  engine->advance(1.6);
  EXPECT_EQ(lose->center->color(), kClear);
  EXPECT_EQ(backdrop(*lose).alpha(), 0.0f);
}

TEST_F(AnimationSequencesTest, TwoStartsRunTwoSequencesAndCallBothBack) {
  // Holds the clock time of each callback. The second start at 0.5 s does not cancel the first, so
  // the ends fall at 3.5 s and at 0.5 + 3.5 = 4.0 s, both within the 5 s played.
  std::vector<double> calls;
  win->PlayAnimation([&] { calls.push_back(engine->clock().time); });
  engine->advance(0.5);
  win->PlayAnimation([&] { calls.push_back(engine->clock().time); });
  engine->advance(4.5);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(calls[0], 3.5, 0.05);
  EXPECT_NEAR(calls[1], 4.0, 0.05);
}

TEST_F(AnimationSequencesTest, WithoutACallbackTheSequencesEndTheSameWay) {
  // Both calls pass an empty callback, one by default and one spelled out. An empty std::function
  // throws when it is called, so the end of a sequence has to test for it before the clean-up can
  // be relied on.
  win->PlayAnimation();
  lose->PlayAnimation({});
  engine->advance(3.6);
  EXPECT_FALSE(backdrop(*win).raycastTarget());
  EXPECT_FALSE(backdrop(*lose).raycastTarget());
  EXPECT_FALSE(player(win->flame).running());
  EXPECT_FALSE(player(lose->flame).running());
}

TEST_F(AnimationSequencesTest, TheOperationWritesTheEndOfTheSequenceToTheLog) {
  // Throws away what was logged during set-up, so the later checks see only the lines of the two
  // sequences.
  logTexts();
  ASSERT_EQ(testing::callOperation(*engine, "WinAnimationController.PlayAnimation"), "");
  ASSERT_EQ(testing::callOperation(*engine, "LoseAnimationController.PlayAnimation"), "");
  engine->advance(3.45);
  EXPECT_TRUE(logTexts().empty());
  engine->advance(0.1);
  // Both sequences end within the same advance, and their lines come in the order in which they
  // were started.
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"WinAnimationController: animation completed",
                                                  "LoseAnimationController: animation completed"}));
}

}  // namespace
}  // namespace unveil::game
