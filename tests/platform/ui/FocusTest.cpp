/*
 * Checks keyboard and gamepad focus at two levels. The first part calls FocusOrder::next on bare
 * rectangles, so the geometry of each move is tested without a screen. The second part builds real
 * controls, sends keys and pad buttons through the event system and reads back which control is
 * selected, what was clicked and which keys were left unused. Input is queued and then handled by
 * a frame, so new or changed controls also get a frame before the next key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/FocusOrder.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/ScreenWalker.hpp"

namespace unveil::testing {
namespace {

using Move = FocusOrder::Move;

// --- The order alone: where each move goes on a few layouts ---------------------------------

struct OrderCase {
  const char* name;
  // All indexes in a case, in from and in expected, point into this list, whatever the order on
  // screen.
  std::vector<FocusOrder::Place> places;
  // Empty means that nothing has the focus before the first move.
  std::optional<size_t> from;
  std::vector<Move> moves;
  // Needs an entry for each move, since the test reads it by the move's index without a bounds
  // check.
  std::vector<std::optional<size_t>> expected;  // after each move
};

// Leaves the other four fields empty, so a move is decided by the rectangles unless a case names a
// neighbour itself.
FocusOrder::Place at(float x, float y, float w = 200, float h = 100) { return {{x, y, w, h}, {}, {}, {}, {}}; }

// Three in a row, listed out of order: 0 right, 1 left, 2 middle.
const std::vector<FocusOrder::Place> kRow = {at(800, 100), at(100, 100), at(450, 110)};
// A 2×2 grid listed bottom row first: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right;
// 4 a wide control under it all, off to the right.
const std::vector<FocusOrder::Place> kGrid = {at(100, 400), at(500, 400), at(100, 100), at(500, 100),
                                              at(600, 800, 400)};

// Works on a copy, so the other grid cases keep the plain layout. The grid has five places, which
// makes 9 an index that no place has.
std::vector<FocusOrder::Place> withNamed() {
  auto places = kGrid;
  places[2].down = 1;   // top-left goes down to the bottom-right by its own choice
  places[2].right = 9;  // a neighbour that is gone: by the layout
  return places;
}

// GoogleTest finds this by the argument's type and prints the case's name in a failure in place of
// the raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class FocusOrderCases : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FocusOrderCases, EachMoveLandsWhereTheLayoutSays) {
  const OrderCase& c = GetParam();
  std::optional<size_t> now = c.from;
  for (size_t i = 0; i < c.moves.size(); ++i) {
    // A move that finds nothing keeps the current place, which is how the cases express "stays
    // put". With no place to keep, the result is 99, an index no layout has, so the expectation
    // fails plainly.
    now = FocusOrder::next(c.places, now, c.moves[i]).value_or(now.value_or(99));
    EXPECT_EQ(now, c.expected[i]) << "move " << i;
  }
}

// In the row, x gives the reading order 1, 2, 0 (100, 450, 800); the middle one is 10 lower and
// still counts as the same row. Tab from nothing therefore visits 1, 2, 0 and wraps to 1, while
// Right stops at 0. In the grid, Down from 0 reaches the wide control 4, but Up from there lands
// on 1: control 4 spans x 600 to 1000, which overlaps 1 (500 to 700) and not 0 (100 to 300).
INSTANTIATE_TEST_SUITE_P(
    Layouts, FocusOrderCases,
    ::testing::Values(
        OrderCase{"RowTabReadsLeftToRightAndWraps",
                  kRow,
                  std::nullopt,
                  {Move::Next, Move::Next, Move::Next, Move::Next},
                  {1, 2, 0, 1}},
        OrderCase{"RowShiftTabGoesBackAndWraps", kRow, 1, {Move::Previous, Move::Previous}, {0, 2}},
        OrderCase{"RowArrowsStopAtTheEnds", kRow, 1, {Move::Right, Move::Right, Move::Right, Move::Left}, {2, 0, 0, 2}},
        OrderCase{"RowUpFindsNothing", kRow, 2, {Move::Up, Move::Down}, {2, 2}},
        OrderCase{"GridTabReadsRowByRow",
                  kGrid,
                  std::nullopt,
                  {Move::Next, Move::Next, Move::Next, Move::Next, Move::Next},
                  {2, 3, 0, 1, 4}},
        OrderCase{"GridArrowsGoStraight", kGrid, 2, {Move::Right, Move::Down, Move::Left, Move::Up}, {3, 1, 0, 2}},
        OrderCase{"GridDownReachesTheWideControlBelow", kGrid, 0, {Move::Down, Move::Up}, {4, 1}},
        OrderCase{"ArrowWithNoFocusStartsAtTheFirst", kGrid, std::nullopt, {Move::Down}, {2}},
        OrderCase{
            "NamedNeighbourWinsAndAGoneOneFallsBack", withNamed(), 2, {Move::Down, Move::Up, Move::Right}, {1, 3, 3}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(FocusOrder, AControlThatLeftTheListStillMovesFromWhereItStood) {
  // The focus was on a control now under a window: Down goes to the window's nearest below it.
  EXPECT_EQ(FocusOrder::next(kGrid, std::nullopt, Move::Down, Rect{500, 100, 200, 100}), std::optional<size_t>(1));
}

// --- On the screen: which controls take the focus, and what keys and pads do ---------------

class FocusTest : public UiTest {
 protected:
  // Gives "none" when nothing is selected, so a lost focus shows up as a readable mismatch and not
  // as a null access.
  std::string focused() {
    Selectable* s = events().selected();
    return s ? s->object().name() : std::string("none");
  }
  void key(Key k) {
    events().keyPress(k);
    frames(1);
  }
  void pad(PadButton b) {
    events().padPress(b);
    frames(1);
  }
  // Presses Tab n times and notes the focus after each press, so the first name is one step on
  // from where the focus stood before the call.
  std::vector<std::string> tabs(int n) {
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
      key(Key::Tab);
      seen.push_back(focused());
    }
    return seen;
  }
  // A window over the screen: a full-screen backdrop that takes touches, and its own buttons.
  ScreenObject& window() {
    ScreenObject& w = box("Window", {0, 0, 1080, 1920});
    w.add<Image>(Color{0, 0, 0, 0.6f});
    return w;
  }
};

using Names = std::vector<std::string>;

// Three ways to be skipped are covered: an inactive object, a control switched off itself, and a
// control that is fine itself but sits in a group that is not interactable. The fourth Tab wraps
// to "Left", which shows that none of them was visited.
TEST_F(FocusTest, TabVisitsTheShownInteractableControlsInReadingOrder) {
  button("Right", {700, 100, 200, 100});
  button("Left", {100, 100, 200, 100});
  button("Below", {100, 400, 200, 100});
  button("Hidden", {400, 100, 200, 100}).object().setActive(false);
  button("Off", {400, 400, 200, 100}).setInteractable(false);
  ScreenObject& greyed = box("Greyed", {100, 700, 800, 200});
  greyed.add<CanvasGroup>().setInteractable(false);
  button("InGreyed", {0, 0, 200, 100}, &greyed);
  frames(1);
  EXPECT_EQ(tabs(4), (Names{"Left", "Right", "Below", "Left"}));
}

TEST_F(FocusTest, AWindowOnTopKeepsTheFocusToItself) {
  button("Under", {100, 100, 200, 100});
  button("UnderToo", {100, 1600, 200, 100});
  frames(1);
  key(Key::Tab);
  key(Key::Tab);
  ASSERT_EQ(focused(), "UnderToo");

  ScreenObject& w = window();
  button("Yes", {200, 900, 250, 120}, &w);
  button("No", {600, 900, 250, 120}, &w);
  frames(1);
  // No key was pressed since the window appeared: the frame alone moved the focus, and to the
  // window's first control in reading order.
  EXPECT_EQ(focused(), "Yes") << "the focus leaves what the window covers";
  EXPECT_EQ(tabs(3), (Names{"No", "Yes", "No"}));
  // "Under" lies above and "UnderToo" below the window's buttons, so both arrows have a covered
  // control they could wrongly reach.
  key(Key::Up);
  key(Key::Down);
  EXPECT_EQ(focused(), "No") << "the arrows find nothing under the window";

  w.setActive(false);
  frames(1);
  EXPECT_EQ(focused(), "UnderToo") << "the window gone, the focus is back where it was";
  EXPECT_EQ(tabs(2), (Names{"Under", "UnderToo"}));
}

// A menu that hides itself while its window is open: its control has the focus again when the
// window closes, even though a window fading out held the screen for a frame.
TEST_F(FocusTest, TheFocusComesBackToTheOpenerOfAWindowThatHidItsScreen) {
  ScreenObject& menu = box("Menu", {0, 0, 1080, 1920});
  button("First", {100, 100, 200, 100}, &menu);
  Button& shop = button("Shop", {100, 400, 200, 100}, &menu);
  ScreenObject& w = window();
  button("Buy", {200, 900, 250, 120}, &w);
  w.setActive(false);
  // Hiding the menu and showing the window both happen inside the click, so by the next focus
  // update the opener is already gone from the screen.
  shop.addListener([&] {
    menu.setActive(false);
    w.setActive(true);
  });
  frames(1);
  key(Key::Tab);
  key(Key::Tab);
  ASSERT_EQ(focused(), "Shop");
  key(Key::Return);
  frames(1);
  EXPECT_EQ(focused(), "Buy");
  menu.setActive(true);
  // For this frame the menu is back and "Buy" is still active with nothing covering the menu. The
  // memory of "Shop" as the opener has to survive it.
  w.get<Image>()->setEnabled(false);  // fading: the backdrop gone, its buttons not yet
  frames(1);
  w.setActive(false);
  frames(1);
  EXPECT_EQ(focused(), "Shop");
}

// The control spans x 100 to 500 and the panel ends at 300, so 200 of its 400 pixels stay in view,
// enough for it to be reachable.
TEST_F(FocusTest, AControlHalfUnderAPanelStillTakesTheFocus) {
  button("Peeking", {100, 100, 400, 100});
  image("Panel", {0, 0, 300, 300});  // covers the left half of it
  frames(1);
  key(Key::Tab);
  EXPECT_EQ(focused(), "Peeking");
}

TEST_F(FocusTest, ANamedNeighbourOverridesTheLayout) {
  Button& top = button("Top", {100, 100, 200, 100});
  button("Near", {100, 300, 200, 100});
  Button& far = button("Far", {700, 1500, 200, 100});
  // By the layout Down would go to "Near", which is straight below. The link works one way only:
  // "Far" names no neighbour, so Up from it goes to the nearest control above and not back to
  // "Top".
  top.navDown = Ref<Selectable>(&far);
  frames(1);
  key(Key::Tab);
  key(Key::Down);
  EXPECT_EQ(focused(), "Far");
  key(Key::Up);
  EXPECT_EQ(focused(), "Near") << "the way back is by the layout";
}

TEST_F(FocusTest, ReturnSpaceAndTheAButtonPressTheFocusedControl) {
  int clicks = 0;
  int other = 0;
  button("Play", {100, 100, 200, 100}, nullptr, &clicks);
  button("Other", {500, 100, 200, 100}, nullptr, &other);
  frames(1);
  key(Key::Return);
  EXPECT_EQ(clicks, 0) << "nothing is focused yet";
  key(Key::Tab);
  key(Key::Return);
  key(Key::Space);
  pad(PadButton::A);
  // One click each from Return, Space and the pad's A; the Return sent before the first Tab added
  // none.
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(other, 0);
}

TEST_F(FocusTest, EscapeAndBPressTheTopmostReachableCancelControl) {
  int back = 0;
  int close = 0;
  button("Back", {50, 50, 200, 100}, nullptr, &back).setCancel(true);
  frames(1);
  key(Key::Escape);
  EXPECT_EQ(back, 1);
  EXPECT_TRUE(events().unusedKeysThisFrame().empty()) << "a pressed cancel uses the key";

  ScreenObject& w = window();
  button("Close", {400, 1000, 250, 120}, &w, &close).setCancel(true);
  frames(1);
  key(Key::Escape);
  pad(PadButton::B);
  // Escape and B each press "Close" once, and the covered "Back" keeps its count of 1 from before
  // the window.
  EXPECT_EQ(close, 2);
  EXPECT_EQ(back, 1) << "the screen's way back is under the window";

  w.setActive(false);
  frames(1);
  key(Key::Escape);
  ASSERT_EQ(events().unusedKeysThisFrame().size(), 0u);
  EXPECT_EQ(back, 2);
}

TEST_F(FocusTest, EscapeWithNothingToCancelIsLeftForTheScreen) {
  button("Play", {100, 100, 200, 100});
  frames(1);
  // A cancel control would use this key up. "Play" is not one, so the key has to come out in the
  // unused list of the frame that handled it.
  events().keyPress(Key::Escape);
  frames(1);
  EXPECT_EQ(events().unusedKeysThisFrame(), std::vector<Key>{Key::Escape});
}

TEST_F(FocusTest, TheShoulderButtonsStepThroughTheTabsAndPressThem) {
  // Sized once before the buttons are made, because each button is given the address of its own
  // element and growing the vector would move them.
  std::vector<int> clicks(3, 0);
  const char* names[] = {"TabA", "TabB", "TabC"};
  for (int i = 0; i < 3; ++i)
    button(names[i], {100.0f + 300.0f * static_cast<float>(i), 100, 250, 100}, nullptr, &clicks[static_cast<size_t>(i)])
        .setTab(true);
  button("NotATab", {100, 400, 250, 100});
  frames(1);
  pad(PadButton::RightShoulder);
  EXPECT_EQ(focused(), "TabA");
  pad(PadButton::RightShoulder);
  pad(PadButton::RightShoulder);
  pad(PadButton::RightShoulder);
  EXPECT_EQ(focused(), "TabA") << "past the last comes the first";
  pad(PadButton::LeftShoulder);
  EXPECT_EQ(focused(), "TabC");
  // The presses go A, B, C, A with the right shoulder and then wrap back from A to C with the
  // left, which makes 2, 1 and 2 clicks.
  EXPECT_EQ(clicks, (std::vector<int>{2, 1, 2}));
}

TEST_F(FocusTest, TheDPadMovesTheFocusAndStartIsLeftForTheDefaultAnswer) {
  button("One", {100, 100, 200, 100});
  button("Two", {100, 400, 200, 100});
  frames(1);
  // With nothing focused yet, the first Down takes the first control and does not step past it.
  pad(PadButton::Down);
  EXPECT_EQ(focused(), "One");
  pad(PadButton::Down);
  EXPECT_EQ(focused(), "Two");
  events().padPress(PadButton::Start);
  frames(1);
  // Start is passed on as Return. It does not press the focused "Two", unlike the Return key, so a
  // screen can treat it as its own default answer.
  EXPECT_EQ(events().unusedKeysThisFrame(), std::vector<Key>{Key::Return});
}

TEST_F(FocusTest, ArrowsEditATextFieldAndTabLeavesIt) {
  ScreenObject& o = box("Name", {100, 100, 600, 120});
  o.add<Image>();
  InputField& field = o.add<InputField>();
  button("Go", {100, 400, 200, 100});
  frames(1);
  key(Key::Tab);
  ASSERT_EQ(focused(), "Name");
  events().textInput("abc");
  frames(1);
  // Left puts the caret at 2 in "abc", so the 3 read below can only come from Down moving it to
  // the end.
  key(Key::Left);
  key(Key::Down);
  EXPECT_EQ(focused(), "Name") << "the arrows stay in the field";
  EXPECT_EQ(field.caretPosition(), 3u) << "Down went to the end";
  key(Key::Tab);
  EXPECT_EQ(focused(), "Go");
  key(Key::BackTab);
  EXPECT_EQ(focused(), "Name");
  // The same direction that moved the caret as a key moves the focus as a pad button, even with a
  // text field focused.
  pad(PadButton::Down);
  EXPECT_EQ(focused(), "Go") << "the pad never edits text";
}

TEST_F(FocusTest, EscapeEndsATextFieldsEditWhereBGoesBackAtOnce) {
  int back = 0;
  button("Back", {50, 50, 200, 100}, nullptr, &back).setCancel(true);
  ScreenObject& o = box("Name", {100, 400, 600, 120});
  o.add<Image>();
  InputField& field = o.add<InputField>();
  frames(1);
  field.activate();
  frames(1);
  key(Key::Escape);
  EXPECT_EQ(back, 0) << "the first Escape only leaves the field";
  // The Escape ended the edit, so the field is made active again; otherwise B would be tried with
  // no edit going on.
  field.activate();
  frames(1);
  pad(PadButton::B);
  EXPECT_EQ(back, 1);
}

// The ring: none while the pointer plays, around the control once a key moved the focus, the
// same in every idle frame, and gone at the next press of the pointer.
TEST_F(FocusTest, TheRingShowsAfterAKeyAndStaysStillUntilThePointerPresses) {
  button("Play", {100, 100, 200, 100});
  button("Other", {500, 100, 200, 100});
  frames(1);
  // The hash of the whole drawn screen stands for "no ring", and later frames are compared with
  // it.
  const uint64_t plain = engine->screen().hash();
  tap({200, 150});
  EXPECT_EQ(focused(), "Play");
  EXPECT_EQ(engine->screen().hash(), plain) << "a pointer's selection shows no ring";

  key(Key::Tab);
  ASSERT_EQ(focused(), "Other");
  // A copy, kept so that the frames run later can be compared with this one.
  const DrawList ringed = engine->screen();
  EXPECT_NE(ringed.hash(), plain);
  // The ring's outer edge stands kRingGap + kRingWidth around the control.
  const float out = EventSystem::kRingGap + EventSystem::kRingWidth;
  bool outer = false;
  // Looks for the ring's topmost strip: it starts out to the left of and above the control, is
  // wider by out on both sides, and is a third of the ring's width high.
  for (const DrawCommand& c : ringed.commands())
    outer = outer || (c.rect == Rect{500 - out, 100 - out, 200 + 2 * out, EventSystem::kRingWidth / 3});
  EXPECT_TRUE(outer) << "the ring's top band is around the focused control";
  frames(30);
  EXPECT_EQ(engine->screen().hash(), ringed.hash()) << "the ring does not move on an idle screen";

  // An empty spot, so no control changes its look through the press and the screen can match the
  // first hash exactly.
  tap({900, 1500});
  EXPECT_EQ(engine->screen().hash(), plain);
}

}  // namespace
}  // namespace unveil::testing
