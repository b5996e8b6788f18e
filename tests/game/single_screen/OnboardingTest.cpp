/*
 * Checks how a player comes to have a name and leaves onboarding: by typing one, by picking an
 * icon, or by having one stored already. The tests act directly on the controller built by the
 * shared rig, then compare the player store, the visible panels and the name labels. Stored keys
 * decide what the next start shows, so a test that needs a certain history writes its keys before
 * the controller reads them. The last test is separate and steps the language control through its
 * whole cycle.
 */
#include "game/single_screen/LanguageSwitch.hpp"
#include "game/single_screen/SingleScreenRig.hpp"
#include "platform/text/Localization.hpp"

namespace unveil::game {
namespace {

using testing::RigOptions;
using testing::SingleScreenTest;

class OnboardingTest : public SingleScreenTest {
 protected:
  // Starts a player who has not been through onboarding, on a new engine with an in-memory store.
  // Draining at the end leaves later log, event and sound checks with nothing from start-up.
  void fresh() {
    RigOptions options;
    options.onboarded = false;
    start(options);
    drain();
  }
};

TEST_F(OnboardingTest, ANameOfFourOrMoreCharactersIsStoredAsTyped) {
  const std::string longName(5000, 'x');
  const std::string cases[] = {
      "a  b",  // blanks count
      "Ayla",
      "한국어이",  // four code points, twelve bytes
      "Zoë!",
      "\xF0\x9F\xA6\x81\xF0\x9F\x90\xBA\xF0\x9F\xA6\x85\xF0\x9F\x90\x89",  // four emoji, eight UTF-16 units
      "<b>Bob</b> & <color=#ff0000>co</color>",
      longName,
  };
  for (const std::string& name : cases) {
    // A new engine per name, because the previous round stored a name and set "isOnBoarding".
    fresh();
    gc->usernameField->setText(name);
    gc->OnBoardingLogin();
    EXPECT_EQ(store().getString("PlayerName"), name);
    EXPECT_EQ(store().getInt("isOnBoarding"), 1);
    EXPECT_FALSE(gc->OnBoardingCanvas->activeSelf());
    EXPECT_FALSE(gc->OnBoardingLoginWindow->activeSelf());
    EXPECT_TRUE(gc->MenuCanvas->activeSelf());
    EXPECT_EQ(gc->PlayerNameText->visibleText(), name) << "shown exactly as typed, markup included";
    EXPECT_EQ(gc->GamePlayerNameText->visibleText(), name);
    // Comparing visible text alone would not show whether markup was applied. Parsing the label's
    // raw text must give a single run, so "<b>Bob</b>" stays literal instead of turning into a
    // bold stretch.
    EXPECT_EQ(RichText::parse(gc->PlayerNameText->text()).size(), 1u) << "one plain stretch: no tags took effect";
    // The rig grants 10 IP and 5 keys at first login, and finishing onboarding is what puts them
    // in the store.
    EXPECT_EQ(store().getInt("CurrentIP"), 10);
    EXPECT_EQ(store().getInt("CurrentKeys"), 5);
    EXPECT_EQ(gc->MenuKeysText->text(), "5");
  }
}

TEST_F(OnboardingTest, ANameOfThreeCharactersOrNothingVisibleIsRefusedWithAMessage) {
  // A letter typed with a combining accent is one character, as the player sees it; blanks alone
  // are no name.
  const std::string cases[] = {"", "abc", "Zoë", "한국어", "é\xCC\x81", "e\u0301e\u0301e\u0301", "    "};
  for (const std::string& name : cases) {
    // Starting again matters for the hasKey checks below: they hold only while no earlier round
    // has stored anything.
    fresh();
    gc->usernameField->setText(name);
    gc->OnBoardingLogin();
    EXPECT_EQ(messageShown(), "Please write a name more than 3 letters") << name;
    EXPECT_FALSE(store().hasKey("PlayerName")) << name;
    EXPECT_FALSE(store().hasKey("isOnBoarding")) << name;
    EXPECT_TRUE(gc->OnBoardingCanvas->activeSelf());
    EXPECT_EQ(gc->usernameField->text(), name);
    // The refusal message has gone by itself after 2.2 s, while the typed text was left in the
    // field for correcting.
    engine->advance(2.2);
    EXPECT_EQ(messageShown(), "");
  }
}

TEST_F(OnboardingTest, PickingAnIconWithoutANameEndsOnboarding) {
  fresh();
  // The icon path grants the same starting IP as the name path but leaves both name labels empty.
  gc->SelectItem(7);
  EXPECT_EQ(store().getInt("CurrentIcon"), 7);
  EXPECT_EQ(store().getInt("isOnBoarding"), 1);
  EXPECT_FALSE(gc->OnBoardingCanvas->activeSelf());
  EXPECT_TRUE(gc->MenuCanvas->activeSelf());
  EXPECT_EQ(gc->PlayerNameText->text(), "");
  EXPECT_EQ(gc->GamePlayerNameText->text(), "");
  EXPECT_EQ(store().getInt("CurrentIP"), 10);
}

TEST_F(OnboardingTest, AStoredNameIsShownEscapedAtTheNextStart) {
  RigOptions options;
  options.onboarded = false;
  start(options);
  // The keys are written after start() on purpose: the controller came up without them, and
  // calling InitPlayer() by hand makes it read them as a later start would.
  store().setInt("isOnBoarding", 1);
  store().setString("PlayerName", "a<b>c");
  gc->InitPlayer();
  // The raw label holds the escaped form and the visible text the original, so the angle brackets
  // reach the player as characters.
  EXPECT_EQ(gc->PlayerNameText->text(), "a&lt;b&gt;c");
  EXPECT_EQ(gc->PlayerNameText->visibleText(), "a<b>c");
}

// A player who registered in the scene-based game ("Pname") is known here too, whatever the
// length of that name; a name of this line's own ("PlayerName") comes first. Neither key is
// written by the start.
TEST_F(OnboardingTest, ANameGivenAtRegistrationIsTakenWhenThereIsNoneOfItsOwn) {
  struct Case {
    bool onboarded;
    std::vector<std::pair<std::string, std::string>> strings;
    std::string shown;
  };
  const Case cases[] = {
      {false, {{"Pname", "Bob"}}, "Bob"},
      {false, {{"Pname", "李小龍"}}, "李小龍"},
      {false, {{"Pname", "<b>Al</b>"}}, "<b>Al</b>"},
      {true, {{"Pname", "Bob"}}, "Bob"},
      {true, {{"Pname", "Bob"}, {"PlayerName", "Ayla"}}, "Ayla"},
      {true, {{"PlayerName", "Ayla"}}, "Ayla"},
  };
  for (const Case& c : cases) {
    RigOptions options;
    options.onboarded = c.onboarded;
    options.strings = c.strings;
    start(options);
    EXPECT_FALSE(gc->OnBoardingCanvas->activeSelf()) << c.shown;
    EXPECT_TRUE(gc->MenuCanvas->activeSelf()) << c.shown;
    EXPECT_EQ(gc->PlayerNameText->visibleText(), c.shown);
    EXPECT_EQ(gc->GamePlayerNameText->visibleText(), c.shown);
    EXPECT_EQ(gc->MenuKeysText->text(), "5");
    for (const auto& [key, value] : c.strings) EXPECT_EQ(store().getString(key), value);
    // "PlayerName" may exist only where the case supplied it: the two-string case contains it, and
    // a one-string case has it only as its first key. With {"Pname", "Bob"} alone the expected
    // answer is false.
    EXPECT_EQ(store().hasKey("PlayerName"), c.strings.size() == 2 || c.strings.front().first == "PlayerName");
    EXPECT_EQ(store().hasKey("isOnBoarding"), c.onboarded);
  }
}

TEST_F(OnboardingTest, TheLanguageControlCyclesTheElevenLanguagesWithTheirCaptions) {
  start();
  ScreenObject& control = world().createObject("LanguageButton");
  LanguageSwitch& languages = control.add<LanguageSwitch>();
  // Wired by hand, since the switch writes its caption to the controller's LanguageBtnText.
  languages.gameController = gc;
  Localization& l10n = engine->localization();
  ASSERT_EQ(l10n.languages().size(), 11u);
  l10n.setCurrentLanguage("English (United States)");
  std::vector<std::pair<std::string, std::string>> seen;
  // Starting from English, ten steps visit the other languages and the eleventh wraps round to
  // English, so the order and the wrap are both covered.
  for (int i = 0; i < 11; ++i) {
    languages.NextLanguage();
    seen.emplace_back(l10n.currentLanguage(), gc->LanguageBtnText->text());
  }
  const std::vector<std::pair<std::string, std::string>> want = {{"Portuguese (Brazil)", "PT"},
                                                                 {"German (Germany)", "DE"},
                                                                 {"Turkish", "TR"},
                                                                 {"Spanish", "ES"},
                                                                 {"Polish", "PL"},
                                                                 {"Hungarian", "HU"},
                                                                 {"Greek", "EL"},
                                                                 {"Korean", "KO"},
                                                                 {"Chinese (Simplified)", "ZH"},
                                                                 {"Japanese", "JA"},
                                                                 {"English (United States)", "EN"}};
  EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace unveil::game
