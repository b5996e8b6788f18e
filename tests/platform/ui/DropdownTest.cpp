/*
 * Drives a dropdown with taps and key presses and checks what a player would notice: the list that
 * appears in the world, the caption, the value and the changes reported to listeners. The fixture
 * builds one control with four options and records every reported value in chosen, so a test can
 * tell a reported change from a silent one. The list is found by its object name, and that lookup
 * gives null again once the list closes. Tests therefore open the list first, look up its items
 * after that, and run frames between an input and the check on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::testing {
namespace {

constexpr Rect kDropdownRect{100, 100, 600, 100};
// The middle of the control: 100 + 600 / 2 and 100 + 100 / 2.
constexpr Vec2 kOnDropdown{400, 150};

class DropdownTest : public UiTest {
 protected:
  DropdownTest() {
    ScreenObject& o = box("LanguageDropdown", kDropdownRect);
    o.add<Image>();
    dropdown = &o.add<Dropdown>();
    dropdown->setOptions({"English", "Português", "Deutsch", "Türkçe"});
    // Added after setOptions, so chosen holds nothing from filling in the options.
    dropdown->onValueChanged.addListener([this](int v) { chosen.push_back(v); });
    frames(1);
  }
  ScreenObject* list() { return world().find("DropdownList"); }
  // Follows list() and the item's path without a null check, so the list must be open and must
  // hold item i.
  Vec2 itemCentre(int i) { return list()->findPath("Content/Item_" + std::to_string(i))->worldRect().center(); }

  Dropdown* dropdown = nullptr;
  std::vector<int> chosen;
};

TEST_F(DropdownTest, ClickOpensTheListAndChoosingSetsTheValueAndCloses) {
  EXPECT_EQ(dropdown->captionText()->text(), "English");
  tap(kOnDropdown);
  ASSERT_TRUE(dropdown->isExpanded());
  ASSERT_NE(list(), nullptr);
  EXPECT_EQ(list()->findPath("Content/Item_3/Label")->get<Text>()->text(), "Türkçe");
  // The control's bottom edge is at 100 + 100 = 200, so even the first item's centre has to be at
  // 200 or lower.
  EXPECT_GE(itemCentre(0).y, kDropdownRect.y + kDropdownRect.h) << "the list opens below the control";

  tap(itemCentre(2));
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(list(), nullptr);
  EXPECT_EQ(world().find("DropdownBlocker"), nullptr);
  EXPECT_EQ(dropdown->captionText()->text(), "Deutsch");
}

TEST_F(DropdownTest, PressOutsideTheListClosesItUnchanged) {
  int behind = 0;
  button("Behind", {100, 1500, 300, 100}, nullptr, &behind);
  frames(1);
  tap(kOnDropdown);
  ASSERT_TRUE(dropdown->isExpanded());
  // The centre of "Behind", which would count a click if the press went through.
  tap({250, 1550});
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(behind, 0) << "the press that closes the list reaches nothing under it";
  EXPECT_TRUE(chosen.empty());
  tap(kOnDropdown);
  frames(30);  // a moment later: two taps at machine speed would be a double tap
  tap(kOnDropdown);
  EXPECT_FALSE(dropdown->isExpanded()) << "pressing the control again closes it";
}

// With four options the valid values are 0 to 3, so 9 becomes 3 and -1 becomes 0. Listeners hear
// the clamped value, not the one asked for.
TEST_F(DropdownTest, ValueIsClampedToTheOptions) {
  dropdown->setValue(9);
  EXPECT_EQ(dropdown->value(), 3);
  dropdown->setValue(-1);
  EXPECT_EQ(dropdown->value(), 0);
  dropdown->setValueWithoutNotify(1);
  EXPECT_EQ(dropdown->captionText()->text(), "Português");
  // The silent set to 1 changed the caption but left no entry here.
  EXPECT_EQ(chosen, (std::vector<int>{3, 0}));
  // The value was 1, which a single option no longer allows, so both value and caption have to
  // fall back to entry 0.
  dropdown->setOptions({"Only"});
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->captionText()->text(), "Only");
}

TEST_F(DropdownTest, NonInteractableDropdownDoesNotOpen) {
  dropdown->setInteractable(false);
  frames(1);
  tap(kOnDropdown);
  EXPECT_FALSE(dropdown->isExpanded());
}

TEST_F(DropdownTest, ALongListScrollsAndOpensOnTheChosenOption) {
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back("Option " + std::to_string(i));
  dropdown->setOptions(many);
  dropdown->setValue(10);
  tap(kOnDropdown);
  ASSERT_NE(list(), nullptr);
  const Rect listRect = list()->worldRect();
  EXPECT_FLOAT_EQ(listRect.h, dropdown->style().itemHeight * static_cast<float>(dropdown->style().visibleItems));
  // The list is only visibleItems rows tall, so a row this far down is inside it because the
  // content was scrolled as the list opened.
  EXPECT_TRUE(listRect.contains(itemCentre(10)));
  tap(itemCentre(10));
  // Just the last entry is checked: setValue(10) reports too, so a 10 was recorded before the tap.
  EXPECT_EQ(chosen.back(), 10);
  EXPECT_FALSE(dropdown->isExpanded());
}

TEST_F(DropdownTest, HidingTheControlClosesItsList) {
  tap(kOnDropdown);
  ASSERT_TRUE(dropdown->isExpanded());
  dropdown->object().setActive(false);
  frames(1);
  EXPECT_EQ(list(), nullptr);
}

// By keys alone: Return opens the list on the chosen option, Down steps to the next, Return
// chooses it and the focus comes back to the control; Escape closes the list unchanged.
TEST_F(DropdownTest, KeysOpenTheListChooseAnOptionAndBringTheFocusBack) {
  auto key = [this](Key k) {
    events().keyPress(k);
    frames(1);
  };
  key(Key::Tab);
  ASSERT_EQ(events().selected(), dropdown);
  key(Key::Return);
  ASSERT_TRUE(dropdown->isExpanded());
  // One more frame after the opening before the focus is looked for on the chosen option's row.
  frames(1);
  ASSERT_NE(events().selected(), nullptr);
  EXPECT_EQ(events().selected()->object().name(), "Item_0");
  key(Key::Down);
  EXPECT_EQ(events().selected()->object().name(), "Item_1");
  key(Key::Return);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(events().selected(), dropdown);

  key(Key::Space);
  ASSERT_TRUE(dropdown->isExpanded());
  frames(1);
  key(Key::Escape);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_TRUE(events().unusedKeysThisFrame().empty()) << "the screen under it hears no Escape";
}

}  // namespace
}  // namespace unveil::testing
