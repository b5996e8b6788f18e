/*
 * Drives simulated touches through the event system and checks which object takes a press, when a
 * click fires and how a button's colour follows its state. A test builds its scene, runs a frame,
 * feeds pointer events and lets frames pass before it reads the click counters or the pointer
 * state. Two parameterised suites run one body over a table of overlay states and of interactable
 * states. The last fixture swaps one screen for another on a click, to see where the taps that
 * follow end up.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "UiFixture.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Selectable.hpp"

namespace unveil::testing {
namespace {

// The rectangle is x, y, width, height. kOnButton is its centre: 100 + 300 / 2 = 250 and 100 + 120
// / 2 = 160. kOffButton lies outside it, past the right edge at 400 and the bottom edge at 220.
constexpr Rect kButtonRect{100, 100, 300, 120};
constexpr Vec2 kOnButton{250, 160};
constexpr Vec2 kOffButton{700, 900};

class PointerInputTest : public UiTest {};

// States of a full-screen image laid over a button. Only TakesTouches is expected to keep the
// touch from the button; each other value takes the cover out of the touch path in a different
// way.
enum class Overlay { TakesTouches, IgnoresTouches, GroupPassesTouches, Hidden, ImageDisabled, Behind };

struct OverlayCase {
  Overlay overlay;
  bool blocks;
  const char* name;
};

class CoveringOverlay : public PointerInputTest, public ::testing::WithParamInterface<OverlayCase> {};

// The cover is created after the button, so by default it is the later sibling and lies on top.
// Each case but the first then changes one thing about it.
TEST_P(CoveringOverlay, BlocksTheButtonUnderItOnlyWhenItTakesTouches) {
  int clicks = 0;
  Button& under = button("Under", kButtonRect, nullptr, &clicks);
  ScreenObject& cover = box("Backdrop", {0, 0, 1080, 1920});
  Image& backdrop = cover.add<Image>(Color{0, 0, 0, 0.5f});
  switch (GetParam().overlay) {
    case Overlay::TakesTouches: break;
    case Overlay::IgnoresTouches: backdrop.setRaycastTarget(false); break;
    case Overlay::GroupPassesTouches: cover.add<CanvasGroup>().setBlocksRaycasts(false); break;
    case Overlay::Hidden: cover.setActive(false); break;
    case Overlay::ImageDisabled: backdrop.setEnabled(false); break;
    // Index 0 puts the cover before the button among its siblings, so the button is now on top
    // although the image still takes touches.
    case Overlay::Behind: cover.setSiblingIndex(0); break;
  }
  frames(1);

  // The hit test is checked apart from the click, so a failure shows whether the wrong object was
  // found or the click was lost after the right one was found.
  EXPECT_EQ(events().hitTest(world(), kOnButton), GetParam().blocks ? &cover : &under.object());
  tap(kOnButton);
  EXPECT_EQ(clicks, GetParam().blocks ? 0 : 1);
}

// The last argument turns the name field into the test's name suffix. GoogleTest needs these to be
// unique and made of letters, digits or underscores, so keep spaces and dashes out of new entries.
INSTANTIATE_TEST_SUITE_P(Overlays, CoveringOverlay,
                         ::testing::Values(OverlayCase{Overlay::TakesTouches, true, "TakesTouches"},
                                           OverlayCase{Overlay::IgnoresTouches, false, "IgnoresTouches"},
                                           OverlayCase{Overlay::GroupPassesTouches, false, "GroupPassesTouches"},
                                           OverlayCase{Overlay::Hidden, false, "Hidden"},
                                           OverlayCase{Overlay::ImageDisabled, false, "ImageDisabled"},
                                           OverlayCase{Overlay::Behind, false, "Behind"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PointerInputTest, ClickFiresOnceOnReleaseOverTheSameButton) {
  int clicks = 0;
  button("Play", kButtonRect, nullptr, &clicks);
  frames(1);

  events().pointerDown(kOnButton);
  frames(1);
  EXPECT_EQ(clicks, 0) << "a press alone does not click";
  // A slide of 5 units stays inside the button, so it must not cancel the click, and the three
  // held frames must not add clicks either.
  events().pointerMove({kOnButton.x + 5, kOnButton.y});
  frames(3);
  events().pointerUp({kOnButton.x + 5, kOnButton.y});
  frames(1);
  EXPECT_EQ(clicks, 1);
  frames(5);
  EXPECT_EQ(clicks, 1) << "one click per release";
}

TEST_F(PointerInputTest, ReleaseAwayFromThePressedButtonClicksNothing) {
  int pressed = 0;
  int other = 0;
  button("Pressed", kButtonRect, nullptr, &pressed);
  button("Other", {100, 400, 300, 120}, nullptr, &other);
  frames(1);

  // Three releases away from the press: on empty space, from the first button to the second, and
  // back the other way. The point {250, 460} is the centre of Other, which spans y from 400 to
  // 520.
  tap(kOnButton, kOffButton);
  tap(kOnButton, {250, 460});
  tap({250, 460}, kOnButton);
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(other, 0);
}

TEST_F(PointerInputTest, TapWithinOneFrameClicks) {
  int clicks = 0;
  button("Play", kButtonRect, nullptr, &clicks);
  frames(1);
  // Press and release both arrive before the next frame. That frame must report down and up
  // together, with held already false, or a touch shorter than a frame would be lost.
  events().pointerDown(kOnButton);
  events().pointerUp(kOnButton);
  frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events().pointer().down);
  EXPECT_TRUE(events().pointer().up);
  EXPECT_FALSE(events().pointer().held);
}

// Ways to switch a button off: its own flag, its component, or a group on it or on its parent.
// None and DisabledGroup are the two that must leave it working.
enum class Block { None, ButtonFlag, ButtonComponentOff, GroupOnParent, GroupOnButton, DisabledGroup };

struct BlockCase {
  Block block;
  bool clicks;
  const char* name;
};

class InteractableState : public PointerInputTest, public ::testing::WithParamInterface<BlockCase> {};

// The query, a tap and a click from code are checked against the same expected value, so the three
// cannot drift apart.
TEST_P(InteractableState, DecidesClicksAndTheAutomationQuery) {
  int clicks = 0;
  ScreenObject& panel = box("Panel", {0, 0, 1080, 1920});
  Button& b = button("Buy", kButtonRect, &panel, &clicks);
  switch (GetParam().block) {
    case Block::None: break;
    case Block::ButtonFlag: b.setInteractable(false); break;
    case Block::ButtonComponentOff: b.setEnabled(false); break;
    case Block::GroupOnParent: panel.add<CanvasGroup>().setInteractable(false); break;
    case Block::GroupOnButton: b.object().add<CanvasGroup>().setInteractable(false); break;
    // The group says not interactable but is itself switched off, so its flag must be ignored and
    // the button still clicks.
    case Block::DisabledGroup: {
      auto& group = panel.add<CanvasGroup>();
      group.setInteractable(false);
      group.setEnabled(false);
      break;
    }
  }
  frames(1);

  EXPECT_EQ(isInteractable(b.object()), GetParam().clicks);
  tap(kOnButton);
  EXPECT_EQ(clicks, GetParam().clicks ? 1 : 0);
  // This comes last because an accepted click from code could raise the counter checked on the
  // line before.
  EXPECT_EQ(b.click(), GetParam().clicks) << "a click from code obeys the same rule";
}

INSTANTIATE_TEST_SUITE_P(States, InteractableState,
                         ::testing::Values(BlockCase{Block::None, true, "Free"},
                                           BlockCase{Block::ButtonFlag, false, "ButtonFlag"},
                                           BlockCase{Block::ButtonComponentOff, false, "ButtonComponentOff"},
                                           BlockCase{Block::GroupOnParent, false, "GroupOnParent"},
                                           BlockCase{Block::GroupOnButton, false, "GroupOnButton"},
                                           BlockCase{Block::DisabledGroup, true, "DisabledGroupIgnored"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PointerInputTest, InteractableQueryOfALabelFollowsItsButton) {
  Button& b = button("Buy", kButtonRect);
  // The child has no button of its own, so its answer comes from the button above it. An object
  // with no button above it counts as interactable.
  ScreenObject& label = b.object().createChild("Text");
  ScreenObject& loose = box("Loose", {0, 0, 10, 10});
  b.setInteractable(false);
  EXPECT_FALSE(isInteractable(label));
  EXPECT_TRUE(isInteractable(loose));
}

TEST_F(PointerInputTest, ANonInteractableButtonStillSwallowsThePress) {
  // The press goes to the topmost graphic; a dead button does not pass it to what is under it.
  int below = 0;
  button("Below", kButtonRect, nullptr, &below);
  // It shares the rectangle of Below and is created later, so it lies on top and is the one that
  // receives the press.
  Button& dead = button("Dead", kButtonRect);
  dead.setInteractable(false);
  frames(1);
  tap(kOnButton);
  EXPECT_EQ(below, 0);
}

// The tint multiplies the image's own colour channel by channel: {1, 0.5, 1, 1} times the pressed
// {0.5, 0.5, 0.5, 1} gives {0.5, 0.25, 0.5, 1}. The own colour has to be remembered apart from the
// tinted one, or releasing could not restore it and repeated tints would pile up.
TEST_F(PointerInputTest, TintFollowsPressedAndDisabledStates) {
  Button& b = button("Tinted", kButtonRect);
  auto* img = b.object().get<Image>();
  img->setColor({1, 0.5f, 1, 1});
  ColorBlock colors;
  colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  colors.disabled = {1, 1, 1, 0.5f};
  b.setColors(colors);
  frames(1);
  EXPECT_EQ(img->color(), (Color{1, 0.5f, 1, 1}));

  events().pointerDown(kOnButton);
  frames(1);
  EXPECT_EQ(img->color(), (Color{0.5f, 0.25f, 0.5f, 1}));
  events().pointerUp(kOnButton);
  frames(1);
  EXPECT_EQ(img->color(), (Color{1, 0.5f, 1, 1}));

  b.setInteractable(false);
  frames(1);
  EXPECT_EQ(img->color(), (Color{1, 0.5f, 1, 0.5f}));
  // The game recolours the disabled button: that is its new look, tinted while disabled.
  img->setColor({0, 1, 0, 1});
  frames(1);
  EXPECT_EQ(img->color(), (Color{0, 1, 0, 0.5f}));
  // Enabling must bring back the green set while disabled, at full alpha, and neither the first
  // colour nor the tinted alpha of 0.5.
  b.setInteractable(true);
  frames(1);
  EXPECT_EQ(img->color(), (Color{0, 1, 0, 1}));
}

// down and up each last for one frame, while held spans the frames from the press until the
// release.
TEST_F(PointerInputTest, PointerStateReportsDownHeldAndUpOnTheirFrames) {
  frames(1);
  events().pointerDown({10, 20});
  frames(1);
  EXPECT_TRUE(events().pointer().down);
  EXPECT_TRUE(events().pointer().held);
  EXPECT_FALSE(events().pointer().up);
  frames(1);
  EXPECT_FALSE(events().pointer().down);
  EXPECT_TRUE(events().pointer().held);
  // The move and the release fall into the same frame. The position reported is that of the
  // release, {35, 45}, and the press position stays at {10, 20}.
  events().pointerMove({30, 40});
  events().pointerUp({35, 45});
  frames(1);
  EXPECT_TRUE(events().pointer().up);
  EXPECT_FALSE(events().pointer().held);
  EXPECT_EQ(events().pointer().position, (Vec2{35, 45}));
  EXPECT_EQ(events().pointer().pressPosition, (Vec2{10, 20}));
  frames(1);
  EXPECT_FALSE(events().pointer().up);
}

TEST_F(PointerInputTest, PressOnALabelInsideAButtonReachesTheButton) {
  int clicks = 0;
  Button& b = button("Play", kButtonRect, nullptr, &clicks);
  // The child's rectangle is relative to the button, so 0, 0, 300, 120 covers it completely and
  // the hit test finds the child first.
  ScreenObject& label = box("Icon", {0, 0, 300, 120}, &b.object());
  label.add<Image>();  // takes touches itself, the button above it handles them
  frames(1);
  EXPECT_EQ(events().hitTest(world(), kOnButton), &label);
  tap(kOnButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, AThrowingListenerIsLoggedAndInputGoesOn) {
  int clicks = 0;
  Button& b = button("Faulty", kButtonRect, nullptr, &clicks);
  b.addListener([] { throw std::runtime_error("no shop"); });
  frames(1);
  // The result is dropped on purpose: it clears what was logged so far, so the single line
  // expected below can only come from the tap.
  logTexts();
  tap(kOnButton);
  // The counting listener must still run although another one on the same button throws, and the
  // second tap shows that the button keeps working.
  EXPECT_EQ(clicks, 1);
  const auto lines = logTexts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no shop"), std::string::npos);
  tap(kOnButton);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerInputTest, AButtonDestroyedByItsOwnClickIsSafe) {
  Button& b = button("Close", kButtonRect);
  Ref<ScreenObject> ref(b.object());
  // The listener destroys the object whose click is being delivered, so the code that calls it
  // must not use the button afterwards. The second tap then lands where the button used to be and
  // must not reach it.
  b.addListener([&b] { b.object().destroy(); });
  frames(1);
  tap(kOnButton);
  EXPECT_FALSE(ref);
  tap(kOnButton);
}

TEST_F(PointerInputTest, ClonedButtonsKeepTheirOwnListenersAndTint) {
  int templateClicks = 0;
  Button& original = button("Icon", kButtonRect, nullptr, &templateClicks);
  frames(1);
  ScreenObject& copy = original.object().clone(nullptr);
  copy.transform().position = {100, 400};
  int copyClicks = 0;
  copy.get<Button>()->addListener([&] { ++copyClicks; });
  // Disabling the clone gives it the disabled tint, while the original's image must stay white.
  // The first tap at {250, 460}, the clone's centre, therefore counts nothing, and only the tap
  // after enabling it does.
  copy.get<Button>()->setInteractable(false);
  frames(1);
  tap({250, 460});
  copy.get<Button>()->setInteractable(true);
  frames(1);
  tap({250, 460});
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(templateClicks, 0) << "the template's listeners are not copied";
  EXPECT_EQ(original.object().get<Image>()->color(), (Color{1, 1, 1, 1})) << "the clone tints its own image";
}

// Play opens a panel whose control sits where Play was: the second tap of a double tap on Play
// must not land on that control, while a tap that is no double tap reaches it at once.
class DoubleTapTest : public PointerInputTest {
 protected:
  // Letter has the same rectangle as Play and Far sits well away from it, so taps near to and far
  // from the first one can be compared once Play has swapped the screens.
  void SetUp() override {
    ScreenObject& menu = box("Menu", {0, 0, 1080, 1920});
    Button& play = button("Play", kButtonRect, &menu, &playClicks);
    panel = &box("Panel", {0, 0, 1080, 1920});
    button("Letter", kButtonRect, panel, &letterClicks);
    button("Far", {600, 1500, 300, 120}, panel, &farClicks);
    panel->setActive(false);
    play.addListener([this, &menu] {
      menu.setActive(false);
      panel->setActive(true);
    });
    frames(1);
  }
  int playClicks = 0;
  int letterClicks = 0;
  int farClicks = 0;
  ScreenObject* panel = nullptr;
};

TEST_F(DoubleTapTest, TheSecondTapDoesNotReachTheControlTheFirstTapBrought) {
  tap(kOnButton);
  // 30 across and 20 down is about 36 units from the first tap, near enough to count as the second
  // half of a double tap. The point {280, 180} is still inside Letter, so only the double tap rule
  // keeps it from clicking.
  tap({kOnButton.x + 30, kOnButton.y + 20});
  EXPECT_EQ(playClicks, 1);
  EXPECT_EQ(letterClicks, 0);
  tap(kOnButton);  // a third tap in the same burst is still part of it
  EXPECT_EQ(letterClicks, 0);
  frames(30);  // half a second: the next tap is a tap of its own
  tap(kOnButton);
  EXPECT_EQ(letterClicks, 1);
}

TEST_F(DoubleTapTest, ATapOnTheNewPanelThatIsNoDoubleTapWorksAtOnce) {
  tap(kOnButton);
  // This is the centre of Far: 600 + 150 and 1500 + 60. It follows the first tap without a pause,
  // so distance alone makes it a tap of its own.
  tap({750, 1560});
  EXPECT_EQ(farClicks, 1) << "far from the first tap";
  frames(20);
  tap(kOnButton);
  EXPECT_EQ(letterClicks, 1) << "a third of a second after the last tap";
}

TEST_F(DoubleTapTest, QuickTapsOnTheSameControlAllCount) {
  tap(kOnButton);
  // The pause separates these taps from the one on Play. The three that follow are just as quick,
  // but Letter was already there for the first of them, so none is dropped.
  frames(30);
  for (int i = 0; i < 3; ++i) tap(kOnButton);
  EXPECT_EQ(letterClicks, 3);
}

}  // namespace
}  // namespace unveil::testing
