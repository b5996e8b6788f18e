#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../ui/UiFixture.hpp"
#include "platform/engine/WindowKeyboard.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Selectable.hpp"

namespace unveil::testing {
namespace {

constexpr Rect kFieldRect{100, 300, 800, 120};
constexpr Vec2 kOnField{500, 360};

SDL_Event keyDown(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  return e;
}

SDL_Event textInput(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  EXPECT_LT(text.size(), sizeof(e.text.text));
  SDL_strlcpy(e.text.text, text.c_str(), sizeof(e.text.text));
  return e;
}

// As SDL sends it with its extended IME text: a long composition in an event of its own.
SDL_Event textEditing(const std::string& text, int start, int length) {
  SDL_Event e{};
  if (text.size() >= sizeof(e.edit.text)) {
    e.type = SDL_TEXTEDITING_EXT;
    e.editExt.text = SDL_strdup(text.c_str());
    e.editExt.start = start;
    e.editExt.length = length;
  } else {
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, text.c_str(), sizeof(e.edit.text));
    e.edit.start = start;
    e.edit.length = length;
  }
  return e;
}

SDL_Event focusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

// One step of what the window reports: a key press as the window system saw it (before the
// IME), or one of SDL's events.
struct Step {
  std::optional<Key> physical;
  bool isPhysical = false;
  SDL_Event event{};
};
Step press(std::optional<Key> key) { return {key, true, {}}; }
Step sdl(SDL_Event e) { return {std::nullopt, false, e}; }

// A commit as SDL sends it: in pieces of whole characters that fit its short text events.
std::vector<Step> commit(const std::string& text) {
  std::vector<Step> out;
  SDL_Event e{};
  for (size_t at = 0; at < text.size();) {
    const size_t n = SDL_utf8strlcpy(e.text.text, text.c_str() + at, sizeof(e.text.text));
    out.push_back(sdl(textInput(text.substr(at, n))));
    at += n;
  }
  return out;
}

class WindowKeyboardTest : public UiTest {
 protected:
  WindowKeyboardTest() : keyboard(events()) {
    ScreenObject& o = box("Answer", kFieldRect);
    o.add<Image>();
    field = &o.add<InputField>();
    field->onSubmit.addListener([this](const std::string& t) { submits.push_back(t); });
    frames(1);
    tap(kOnField);
  }
  // One batch of window events, then a frame.
  void window(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      if (s.isPhysical)
        keyboard.physicalKeyPress(s.physical);
      else
        EXPECT_TRUE(keyboard.handle(s.event));
    }
    keyboard.endOfEvents();
    keyboard.update(nullptr);
    frames(1);
  }
  void typeCommitted(const std::string& text) { window({press(std::nullopt), sdl(textInput(text))}); }
  void compose(const std::string& text) { window({press(std::nullopt), sdl(textEditing(text, 0, 1))}); }

  WindowKeyboard keyboard;
  InputField* field = nullptr;
  std::vector<std::string> submits;
};

// Each case starts with 제우 committed and 스 composing (or nothing composing, `composing`
// false) and replays what the window reported for one key press, as IMEs send it.
struct KeyCase {
  const char* name;
  bool composing;
  std::vector<Step> steps;
  const char* text;  // the field's text after
  int submitted;     // how many times it was submitted
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class WindowKeyRecovery : public WindowKeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeyRecovery, EveryKeyTheFieldShouldHearArrivesOnce) {
  const KeyCase& c = GetParam();
  typeCommitted("제우");
  if (c.composing) compose("스");
  window(c.steps);
  frames(30);
  EXPECT_EQ(field->text(), c.text);
  ASSERT_EQ(static_cast<int>(submits.size()), c.submitted);
  if (c.submitted == 1) {
    EXPECT_EQ(submits.front(), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowKeyRecovery,
    ::testing::Values(
        // Hangul with IBus's default event forwarding: SDL never delivers Return.
        KeyCase{"ForwardedReturnWhileComposing",
                true,
                {press(Key::Return), sdl(textEditing("", 0, -1)), sdl(textInput("스"))},
                "제우스",
                1},
        // Without forwarding (or fcitx5) SDL delivers Return, before the commit.
        KeyCase{"DeliveredReturnWhileComposing",
                true,
                {press(Key::Return), sdl(keyDown(SDLK_RETURN)), sdl(textEditing("", 0, -1)), sdl(textInput("스"))},
                "제우스",
                1},
        // Without forwarding, a blank typed after a syllable comes before the syllable's commit.
        KeyCase{"DeliveredSpaceWhileComposing",
                true,
                {press(std::nullopt), sdl(keyDown(SDLK_SPACE)), sdl(textInput(" ")), sdl(textEditing("", 0, -1)),
                 sdl(textInput("스"))},
                "제우스 ",
                0},
        KeyCase{
            "DeliveredSpace", false, {press(std::nullopt), sdl(keyDown(SDLK_SPACE)), sdl(textInput(" "))}, "제우 ", 0},
        // A conversion's Return commits it and is kept by the IME.
        KeyCase{"KeptReturnCommitsAConversion",
                true,
                {press(Key::Return), sdl(textInput("스")), sdl(textEditing("", 0, -1))},
                "제우스",
                1},
        KeyCase{"ForwardedReturn", false, {press(Key::Return)}, "제우", 1},
        KeyCase{"DeliveredReturn", false, {press(Key::Return), sdl(keyDown(SDLK_RETURN))}, "제우", 1},
        KeyCase{"ForwardedBackSpace", false, {press(Key::BackSpace)}, "제", 0},
        KeyCase{"DeliveredBackSpace", false, {press(Key::BackSpace), sdl(keyDown(SDLK_BACKSPACE))}, "제", 0},
        KeyCase{"TwoForwardedBackSpaces", false, {press(Key::BackSpace), press(Key::BackSpace)}, "", 0},
        // The IME edits its composition with BackSpace: the text is not touched.
        KeyCase{"BackSpaceOnTheComposition", true, {press(Key::BackSpace), sdl(textEditing("ㅅ", 0, 1))}, "제우", 0},
        // Escape switches a Hangul IME to Latin letters; it means nothing to the field then.
        KeyCase{"KeptEscape", false, {press(Key::Escape)}, "제우", 0},
        // A window without any IME: SDL delivers every key itself.
        KeyCase{"NoImeAtAll",
                false,
                {press(std::nullopt), sdl(textInput("x")), press(Key::BackSpace), sdl(keyDown(SDLK_BACKSPACE))},
                "제우",
                0}),
    [](const auto& c) { return std::string(c.param.name); });

// A control that notes what the keyboard sends it.
class Recorder : public Selectable {
  UNVEIL_COMPONENT(Recorder)

 public:
  std::vector<std::pair<std::string, int>> editings;

 protected:
  bool wantsTextInput() const override { return true; }
  void onTextEditing(std::string_view composition, int cursor) override {
    editings.emplace_back(std::string(composition), cursor);
  }
};

TEST_F(WindowKeyboardTest, TheCaretStandsAtTheImesCursorOrAfterTheSegmentItConverts) {
  ScreenObject& o = box("Recorder", {100, 600, 800, 120});
  o.add<Image>();
  Recorder& r = o.add<Recorder>();
  frames(1);
  tap({500, 660});
  struct Case {
    std::string text;
    int start;
    int length;
    int caret;
  };
  const std::vector<Case> cases{
      {"ぜうす", 3, -1, 3},  // typing kana: SDL gives the cursor alone
      {"ぜうす", 1, -1, 1},  // the cursor moved back
      {"ゼウス", 0, 3, 3},   // a conversion: SDL gives the converted segment
      {"스", 0, 1, 1},       // Hangul marks the syllable in progress
      {"宙斯", 2, -1, 2},   {"", 0, 0, 0},
  };
  for (const Case& c : cases) window({sdl(textEditing(c.text, c.start, c.length))});
  ASSERT_EQ(r.editings.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(r.editings[i].first, cases[i].text);
    EXPECT_EQ(r.editings[i].second, cases[i].caret) << cases[i].text << " " << cases[i].start << "," << cases[i].length;
  }
}

TEST_F(WindowKeyboardTest, ALongCompositionArrivesWhole) {
  const std::string sentence = "わたしのなまえはぜうすです";  // 39 bytes: more than one short event holds
  window({press(std::nullopt), sdl(textEditing(sentence, 13, -1))});
  EXPECT_EQ(field->composition(), sentence);
  std::vector<Step> steps{press(Key::Return)};
  for (const Step& s : commit(sentence)) steps.push_back(s);
  ASSERT_GT(steps.size(), 2u);
  steps.push_back(sdl(textEditing("", 0, -1)));
  window(steps);
  EXPECT_EQ(submits, std::vector<std::string>{sentence}) << "submitted after the last piece of the commit";
}

// After the field kept a composition itself, the IME must not add it a second time, whether
// it answers the reset or the lost focus with a commit; the next key press is the player's own.
TEST_F(WindowKeyboardTest, WhatTheImeSendsAfterAResetIsDroppedUntilTheNextKeyPress) {
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  const std::vector<Case> cases{
      {"tap elsewhere",
       [this] {
         tap({500, 1500});
         tap(kOnField);
       }},
      {"window loses focus", [this] { window({sdl(focusLost())}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->setText("");
    typeCommitted("제우");
    compose("스");
    c.end();
    keyboard.update(nullptr);
    EXPECT_EQ(field->text(), "제우스");
    window({sdl(textEditing("", 0, -1)), sdl(textInput("스"))});
    window({sdl(textEditing("스", 0, 1))});
    EXPECT_EQ(field->text(), "제우스") << "the IME's echo";
    EXPECT_EQ(field->composition(), "");
    window({press(std::nullopt), sdl(textEditing("ㅇ", 0, 1))});
    EXPECT_EQ(field->composition(), "ㅇ") << "the player types again";
  }
}

TEST_F(WindowKeyboardTest, TheEchoWindowEnds) {
  typeCommitted("제우");
  compose("스");
  window({sdl(focusLost())});
  for (int i = 0; i < 60; ++i) window({});
  EXPECT_FALSE(keyboard.droppingImeEcho());
  window({sdl(textInput("!"))});
  EXPECT_EQ(field->text(), "제우스!") << "an IME that commits without a key press (a handwriting pad) still works";
}

}  // namespace
}  // namespace unveil::testing
