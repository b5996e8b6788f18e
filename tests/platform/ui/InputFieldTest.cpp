/*
 * Checks a one-line text field from the player's side: focus, typing, erasing, input method
 * composition, submitting and the caret. Tests queue text, editing and key events, and a frame
 * then hands them to the field. The fixture keeps the change, submit and end-of-edit reports in
 * three separate lists, since each way of leaving the field fires a different set of them. Two
 * texts have to be kept apart throughout: field->text() is what has been committed, while shown()
 * is what the label displays, which can include a composition and escaped markup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::testing {
namespace {

constexpr Rect kFieldRect{100, 300, 800, 120};
// The middle of the field: 100 + 800 / 2 and 300 + 120 / 2.
constexpr Vec2 kOnField{500, 360};

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    ScreenObject& o = box("PlayerAnswerText", kFieldRect);
    o.add<Image>();
    field = &o.add<InputField>();
    field->onValueChanged.addListener([this](const std::string& t) { changes.push_back(t); });
    field->onSubmit.addListener([this](const std::string& t) { submits.push_back(t); });
    field->onEndEdit.addListener([this](const std::string& t) { endEdits.push_back(t); });
    frames(1);
  }
  // A failed ASSERT here leaves only this helper and not the test that called it, so further
  // failures may follow the first.
  void focus() {
    tap(kOnField);
    ASSERT_TRUE(field->isFocused());
  }
  void type(std::string_view text) {
    events().textInput(text);
    frames(1);
  }
  // All the repeats are queued before the one frame, so they are handled together.
  void key(Key k, int times = 1) {
    for (int i = 0; i < times; ++i) events().keyPress(k);
    frames(1);
  }
  std::string shown() const { return field->textComponent()->text(); }

  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> submits;
  std::vector<std::string> endEdits;
};

TEST_F(InputFieldTest, PressFocusesAndPressingElsewhereEndsTheEdit) {
  EXPECT_FALSE(events().wantsTextInput());
  focus();
  EXPECT_TRUE(events().wantsTextInput());
  ASSERT_TRUE(events().textInputRect());
  EXPECT_EQ(*events().textInputRect(), kFieldRect);
  type("Ahri");
  tap({500, 1500});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(events().wantsTextInput());
  // Exactly one entry: pressing elsewhere ends the edit once and reports the text as it stands.
  EXPECT_EQ(endEdits, std::vector<std::string>{"Ahri"});
  type("x");
  EXPECT_EQ(field->text(), "Ahri") << "no typing into a field without focus";
}

TEST_F(InputFieldTest, TypedUtf8GoesInAtTheCaretAndFiresValueChanged) {
  focus();
  type("한국");
  type("e\xCC\x81");         // e + combining acute accent
  type("\xF0\x9F\x98\x80");  // an emoji outside the basic plane
  EXPECT_EQ(field->text(), "한국e\xCC\x81\xF0\x9F\x98\x80");
  // The caret counts code points: two syllables, the letter, its accent and the emoji make 5,
  // while the same text is 13 bytes long.
  EXPECT_EQ(field->caretPosition(), 5u);
  // One report for each piece of text sent in, however many bytes or code points it has.
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes.back(), field->text());
  key(Key::Home);
  // One step from the start has to pass all three bytes of the first syllable, or the dash would
  // land inside it.
  key(Key::Right);
  type("-");
  EXPECT_EQ(field->text(), "한-국e\xCC\x81\xF0\x9F\x98\x80");
}

struct EraseCase {
  const char* text;
  Key key;
  int caretFromEnd;  // caret placed this many code points before the end
  const char* after;
  const char* name;
};

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class EraseByCodePoint : public InputFieldTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseByCodePoint, RemovesOneCodePointNotOneByte) {
  const EraseCase& c = GetParam();
  focus();
  type(c.text);
  for (int i = 0; i < c.caretFromEnd; ++i) key(Key::Left);
  key(c.key);
  EXPECT_EQ(field->text(), c.after);
}

// With the caret one before the end of "한국어", BackSpace removes the syllable before it, "국". With
// the caret two before the end, Delete removes the one after it, again "국". An accent goes before
// its letter, because erasing works by code point even where the limit counts whole characters.
INSTANTIATE_TEST_SUITE_P(Cases, EraseByCodePoint,
                         ::testing::Values(EraseCase{"한국", Key::BackSpace, 0, "한", "Hangul"},
                                           EraseCase{"e\xCC\x81", Key::BackSpace, 0, "e", "CombiningAccentFirst"},
                                           EraseCase{"a\xF0\x9F\x98\x80", Key::BackSpace, 0, "a", "FourByteCharacter"},
                                           EraseCase{"", Key::BackSpace, 0, "", "EmptyField"},
                                           EraseCase{"한국어", Key::BackSpace, 1, "한어", "InTheMiddle"},
                                           EraseCase{"한국어", Key::Delete, 2, "한어", "DeleteForward"},
                                           EraseCase{"ab", Key::Delete, 0, "ab", "DeleteAtTheEnd"},
                                           EraseCase{"ab", Key::BackSpace, 2, "ab", "BackSpaceAtTheStart"}),
                         [](const auto& c) { return std::string(c.param.name); });

// Characters as the player sees them: a letter with its accent or a family emoji goes in whole
// or not at all.
TEST_F(InputFieldTest, CharacterLimitCountsCharactersAsThePlayerSeesThem) {
  // Three emoji held together by two joiners: five code points and 18 bytes that show as a single
  // character.
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
  field->setCharacterLimit(3);
  focus();
  type("한국어입니다");
  EXPECT_EQ(field->text(), "한국어");
  type("x");
  EXPECT_EQ(field->text(), "한국어");
  key(Key::BackSpace);
  // BackSpace left two characters, so the accented letter is the third and "z" no longer fits.
  type("e\xCC\x81z");
  EXPECT_EQ(field->text(), "한국e\xCC\x81") << "the accent goes in with its letter";
  // Two presses for one visible character: the first takes the accent and the second the letter.
  key(Key::BackSpace);
  key(Key::BackSpace);
  type(family + "z");
  EXPECT_EQ(field->text(), "한국" + family) << "a family emoji is one character";
  field->setText("ab" + family + "c");
  EXPECT_EQ(field->text(), "ab" + family);
  field->setText("abc" + family);
  EXPECT_EQ(field->text(), "abc") << "no joiner is left dangling";
  field->setText("abcdef");
  EXPECT_EQ(field->text(), "abc");
  // Lowering the limit also cuts the text already in the field.
  field->setCharacterLimit(2);
  EXPECT_EQ(field->text(), "ab");
  // Zero means no limit.
  field->setCharacterLimit(0);
  field->setText("abcdef");
  EXPECT_EQ(field->text(), "abcdef");
}

TEST_F(InputFieldTest, ImeCompositionIsShownButNotTextUntilCommitted) {
  focus();
  type("나");
  // Forgets the report for the typed syllable, so that any entry from here on comes from the
  // composition.
  changes.clear();
  events().textEditing("ㅎ", 1);
  frames(1);
  events().textEditing("하", 1);
  frames(1);
  events().textEditing("한", 1);
  frames(1);
  EXPECT_EQ(field->text(), "나");
  EXPECT_EQ(field->composition(), "한");
  EXPECT_NE(shown().find("한"), std::string::npos) << "the composition is on screen";
  EXPECT_NE(shown(), "나한") << "and marked apart from the text";
  EXPECT_TRUE(changes.empty());
  key(Key::BackSpace);
  EXPECT_EQ(field->text(), "나") << "BackSpace belongs to the IME while it composes";

  // The commit and the clearing of the composition arrive in the same frame. The syllable must go
  // in once, with one report.
  events().textInput("한");
  events().textEditing("", 0);
  frames(1);
  EXPECT_EQ(field->text(), "나한");
  EXPECT_EQ(field->composition(), "");
  EXPECT_EQ(shown(), "나한");
  EXPECT_EQ(changes, std::vector<std::string>{"나한"});
}

// Ending the edit any way while the IME composes keeps what the player sees, and the IME is
// told to drop its copy, or it would bring the syllable back with the next keystroke.
TEST_F(InputFieldTest, EndingTheEditWhileComposingKeepsWhatIsShownAndResetsTheIme) {
  struct Case {
    const char* name;
    std::function<void()> end;
    // Losing the window does not end the edit: the focus stays and no end of edit is reported. The
    // syllable being composed becomes text in both cases.
    bool keepsFocus;
  };
  const std::vector<Case> cases{
      {"tap elsewhere",
       [this] {
         tap({500, 1500});
       },
       false},
      {"window loses focus",
       [this] {
         events().windowFocusLost();
         frames(1);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->setText("");
    focus();
    type("제우");
    events().textEditing("스", 1);
    frames(1);
    // Reading the request also clears it. Any request left from earlier steps is dropped here, so
    // the one checked below comes from c.end().
    events().takeInputMethodReset();
    endEdits.clear();
    c.end();
    EXPECT_EQ(field->text(), "제우스");
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(shown(), "제우스");
    EXPECT_TRUE(events().takeInputMethodReset());
    EXPECT_FALSE(events().takeInputMethodReset()) << "asked once";
    EXPECT_EQ(field->isFocused(), c.keepsFocus);
    EXPECT_EQ(endEdits, c.keepsFocus ? std::vector<std::string>{} : std::vector<std::string>{"제우스"});
  }
}

TEST_F(InputFieldTest, ReplacingTheTextWhileComposingResetsTheIme) {
  focus();
  events().textEditing("ゼウス", 3);
  frames(1);
  // The committed text was empty already, so this is no change of text, yet the composition must
  // still go and the IME must be told.
  field->setText("");
  EXPECT_EQ(field->composition(), "");
  EXPECT_TRUE(events().takeInputMethodReset());
  field->setText("x");
  EXPECT_FALSE(events().takeInputMethodReset()) << "nothing was composing";
  tap({500, 1500});
  EXPECT_FALSE(events().takeInputMethodReset());
}

// An IME may take Return for itself (it commits the syllable or the conversion), and Return
// may also arrive before the commit. Either way one Return submits the committed text.
struct ReturnCase {
  // Also names the test, so it has to be unique and made of letters and digits.
  const char* name;
  std::vector<std::pair<char, std::string>> afterReturn;  // 'e' editing, 'c' commit, 'f' a frame
  const char* submitted;
  friend void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }
};

class ReturnWhileComposing : public InputFieldTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnWhileComposing, SubmitsOnceWithTheCommittedText) {
  focus();
  type("제우");
  events().textEditing("스", 1);
  frames(1);
  // The field cannot tell yet whether the IME will take this Return for itself, so it holds the
  // submit back until the composition is resolved.
  key(Key::Return);
  EXPECT_TRUE(submits.empty()) << "not before the IME commits";
  for (const auto& [kind, text] : GetParam().afterReturn) {
    if (kind == 'e')
      events().textEditing(text, 1);
    else if (kind == 'c')
      events().textInput(text);
    else
      frames(1);
  }
  // Long enough for a field that is still waiting for a late commit to give up and submit what it
  // has.
  frames(30);
  EXPECT_EQ(submits, std::vector<std::string>{GetParam().submitted});
  EXPECT_FALSE(field->isFocused());
  type("x");
  key(Key::Return);
  EXPECT_EQ(submits.size(), 1u);
}

// In the first three cases the syllable is committed before, after or a frame later than the
// clearing, and "제우스" is submitted. In the last one the composition is cleared and no commit
// follows, so the waiting ends with "제우", the text committed before.
INSTANTIATE_TEST_SUITE_P(Cases, ReturnWhileComposing,
                         ::testing::Values(ReturnCase{"ClearedThenCommitted", {{'e', ""}, {'c', "스"}}, "제우스"},
                                           ReturnCase{"CommittedThenCleared", {{'c', "스"}, {'e', ""}}, "제우스"},
                                           ReturnCase{
                                               "CommitInALaterFrame", {{'e', ""}, {'f', ""}, {'c', "스"}}, "제우스"},
                                           ReturnCase{"ClearedWithoutCommit", {{'e', ""}}, "제우"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(InputFieldTest, ReturnTheImeKeepsComposingWithDoesNotSubmitLater) {
  focus();
  events().textEditing("ぜうす", 3);
  frames(1);
  key(Key::Return);
  // The composition changes to new text where it could have ended, which shows that the Return
  // went into the conversion. The pending submit is dropped, so the later commit only adds text.
  events().textEditing("ゼウス", 3);
  frames(5);
  events().textInput("ゼウス");
  events().textEditing("", 0);
  frames(5);
  EXPECT_TRUE(submits.empty()) << "the IME used that Return for its conversion";
  EXPECT_EQ(field->text(), "ゼウス");
}

TEST_F(InputFieldTest, APlainLabelShowsTheCompositionGreyed) {
  ScreenObject& own = box("AnswerLabel", {0, 0, 800, 120}, &field->object());
  Text& label = own.add<Text>();
  label.setColor({0, 0, 0, 1});
  field->setTextComponent(label);
  focus();
  type("제우");
  events().textEditing("스", 1);
  frames(1);
  auto block = label.layout();
  ASSERT_TRUE(block);
  std::string plain;
  std::string greyed;
  // Sorts the laid-out pieces by whether they carry a colour of their own, which is how the
  // composition is told apart in a label without markup.
  for (const TextPiece& piece : block->pieces) (piece.hasColor ? greyed : plain) += piece.text;
  EXPECT_EQ(plain, "제우");
  EXPECT_EQ(greyed, "스");
  events().textInput("스");
  events().textEditing("", 0);
  frames(1);
  block = label.layout();
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->coloured) << "committed text is drawn as any other";
}

// The IME's candidate window opens under the rectangle the field names, so a scene can keep
// it off the field and off the controls right under it.
TEST_F(InputFieldTest, TheImeAreaSpansTheFieldAndTheObjectItNames) {
  ScreenObject& tiles = box("Tiles", {40, 450, 1000, 500});
  field->setInputMethodArea(tiles);
  focus();
  ASSERT_TRUE(events().textInputRect());
  // The smallest rectangle around both: x runs from 40 to 1040, and y from the field's top at 300
  // to the tiles' bottom at 450 + 500 = 950, hence a height of 650.
  EXPECT_EQ(*events().textInputRect(), (Rect{40, 300, 1000, 650}));
  tiles.destroy();
  frames(1);
  ASSERT_TRUE(events().textInputRect());
  EXPECT_EQ(*events().textInputRect(), kFieldRect) << "the field alone once that object is gone";
}

TEST_F(InputFieldTest, ReturnSubmitsAndEndsTheEdit) {
  focus();
  type("Garen");
  key(Key::Return);
  EXPECT_EQ(submits, std::vector<std::string>{"Garen"});
  // Return reports both a submit and an end of edit, while Escape and a press elsewhere report
  // only the end.
  EXPECT_EQ(endEdits, std::vector<std::string>{"Garen"});
  EXPECT_FALSE(field->isFocused());
  key(Key::Return);
  EXPECT_EQ(submits.size(), 1u) << "Return without focus submits nothing";
}

TEST_F(InputFieldTest, EscapeEndsTheEditWithoutSubmitting) {
  focus();
  type("Lux");
  key(Key::Escape);
  EXPECT_TRUE(submits.empty());
  EXPECT_EQ(endEdits, std::vector<std::string>{"Lux"});
  EXPECT_EQ(field->text(), "Lux");
}

TEST_F(InputFieldTest, SetTextKeepsTheFieldOneLineOfWellFormedUtf8) {
  // A line break is removed and not turned into a blank, so "a" and "b" join, while the blanks
  // after the second break stay.
  field->setText("a\nb\r\n c  ");
  EXPECT_EQ(field->text(), "ab c  ") << "blanks are kept, line breaks are not";
  field->setText("x\xFFy\xE2\x82");  // a stray byte and a cut-off sequence
  // The number of U+FFFD marks depends on the fault: the stray byte gives one and the cut-off
  // sequence gives one for both its bytes. The surrogate below gives one for each of its three
  // bytes and the overlong form one for each of two.
  EXPECT_EQ(field->text(), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
  field->setText("\xED\xA0\x80");  // an encoded surrogate
  EXPECT_EQ(field->text(), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  field->setText("\xC0\xAF!");  // an overlong '/'
  EXPECT_EQ(field->text(), "\xEF\xBF\xBD\xEF\xBF\xBD!");
  changes.clear();
  field->setText(field->text());
  EXPECT_TRUE(changes.empty()) << "the same text is no change";
  // Here the text does change, and the list stays empty because this setter does not report.
  field->setTextWithoutNotify("quiet");
  EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, RichTextMarkupTypedByThePlayerShowsLiterally) {
  focus();
  type("<b>x</b>");
  EXPECT_EQ(field->text(), "<b>x</b>");
  // The label reads markup, so the typed brackets are escaped on the way to it. The field's own
  // text keeps them as typed.
  EXPECT_EQ(shown(), "&lt;b&gt;x&lt;/b&gt;");
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
  field->setPlaceholderText("Enter a name");
  Text* hint = field->placeholder();
  ASSERT_NE(hint, nullptr);
  // No frame is run in this test: the hint has to follow the text within setText itself.
  EXPECT_TRUE(hint->object().activeInHierarchy());
  field->setText("Zed");
  EXPECT_FALSE(hint->object().activeInHierarchy());
  field->setText("");
  EXPECT_TRUE(hint->object().activeInHierarchy());
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoText) {
  field->setInteractable(false);
  frames(1);
  tap(kOnField);
  EXPECT_FALSE(events().wantsTextInput());
  type("x");
  EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, AHiddenFieldLosesFocus) {
  focus();
  field->object().setActive(false);
  // Checked without running a frame: hiding the object ends the edit at once, and does so a single
  // time.
  EXPECT_FALSE(events().wantsTextInput());
  EXPECT_EQ(endEdits.size(), 1u);
}

TEST_F(InputFieldTest, ACloneDrawsThroughItsOwnLabel) {
  field->setText("template");
  ScreenObject& copy = field->object().clone(nullptr);
  frames(1);
  auto* copied = copy.get<InputField>();
  ASSERT_NE(copied, nullptr);
  // A copy that still pointed at the source's label would write its text into the other field.
  EXPECT_TRUE(copied->textComponent()->object().isDescendantOf(copy));
  EXPECT_EQ(copy.childCount(), field->object().childCount()) << "no second label was made";
  copied->setText("copy");
  EXPECT_EQ(shown(), "template");
  EXPECT_EQ(copied->textComponent()->text(), "copy");
}

TEST_F(InputFieldTest, AGivenLabelReplacesTheMadeOne) {
  ScreenObject* made = field->object().findChild("Text");
  ASSERT_NE(made, nullptr);
  // Turns false once its object is destroyed, which makes it possible to ask about the old label
  // without touching the bare pointer.
  Ref<ScreenObject> madeRef(made);
  ScreenObject& own = box("AnswerLabel", {0, 0, 800, 120}, &field->object());
  Text& label = own.add<Text>();
  field->setTextComponent(label);
  field->setText("Ezreal");
  frames(1);
  EXPECT_EQ(label.text(), "Ezreal");
  EXPECT_FALSE(madeRef) << "no second, empty label is left behind";
}

// An empty field with a centred hint: the caret stands before the hint, not on its middle, and
// goes back to the typed text's end once there is some.
TEST_F(InputFieldTest, TheCaretOfAnEmptyFieldStandsBeforeItsHint) {
  field->textComponent()->setAlignment(TextAnchor::MiddleCenter);
  field->setPlaceholderText("Type the champion's name");
  ASSERT_NE(field->placeholder(), nullptr);
  field->placeholder()->setAlignment(TextAnchor::MiddleCenter);
  focus();
  frames(1);
  ScreenObject* caret = field->textComponent()->object().findChild("Caret");
  ASSERT_NE(caret, nullptr);
  // Works out at 100 + 800 / 2 = 500, so the caret has to stand between 100 and 400 while the
  // field is empty.
  const float middle = kFieldRect.x + kFieldRect.w / 2;
  EXPECT_LT(caret->worldRect().x, middle - 100) << "clear of the hint's middle";
  EXPECT_GT(caret->worldRect().x, kFieldRect.x) << "inside the field";
  type("Jinx");
  // A centred word reaches equally far to both sides of the middle, so its end lies to the right
  // of 500.
  EXPECT_GT(caret->worldRect().x, middle) << "after the centred word";
}

TEST_F(InputFieldTest, CaretShowsWhileFocusedAndBlinks) {
  focus();
  type("Jinx");
  ScreenObject* caret = field->textComponent()->object().findChild("Caret");
  ASSERT_NE(caret, nullptr);
  const float afterWord = caret->worldRect().x;
  key(Key::Home);
  const float atStart = caret->worldRect().x;
  EXPECT_NEAR(atStart, field->textComponent()->object().worldRect().x, 2)
      << "left-aligned text starts at the label's edge";
  EXPECT_GT(afterWord, atStart + 40) << "the caret stands after the typed word";
  // Two syllables with the caret after the first. It is sent with the text caret at Home, so the
  // underline should begin at the label's left edge.
  events().textEditing("가나", 1);
  frames(1);
  ScreenObject* underline = field->textComponent()->object().findChild("CompositionUnderline");
  ASSERT_NE(underline, nullptr);
  EXPECT_TRUE(underline->activeSelf());
  EXPECT_NEAR(underline->worldRect().x, atStart, 2);
  EXPECT_GT(caret->worldRect().x, atStart + 10) << "inside the composition, after its first syllable";
  EXPECT_LT(caret->worldRect().x, underline->worldRect().x + underline->worldRect().w - 10);
  events().textEditing("", 0);
  frames(1);
  EXPECT_FALSE(underline->activeSelf());
  int shownFrames = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    shownFrames += caret->activeSelf() ? 1 : 0;
  }
  // Over 60 frames a blinking caret shows for about half of them; one that never blinked would
  // count 60 and one that never showed 0.
  EXPECT_GT(shownFrames, 20);
  EXPECT_LT(shownFrames, 40);
  tap({500, 1500});
  EXPECT_FALSE(caret->activeSelf());
}

}  // namespace
}  // namespace unveil::testing
