/*
 * Plays the registration screens the way a player would and checks both what is shown and what
 * reaches the store. Each test opens RegisterScene in a fixture whose store and engine it can
 * reach directly, so a known player or a starting language is set up before the scene opens. From
 * there a name leads to the icon picker, and a confirmed icon leads to MainMenu. The last test
 * needs no scene and calls the trimming function by itself.
 */
#include "game/menus/IconSelector.hpp"
#include "game/menus/MenuScenesRig.hpp"
#include "game/menus/ZELLoginController.hpp"
#include "platform/ui/EventSystem.hpp"

namespace unveil::game {
namespace {

class RegistrationTest : public testing::MenuScenesTest {
 protected:
  // Needs RegisterScene open with its LoginWindow showing. It asserts nothing about the outcome,
  // so the same helper serves accepted and refused names, and the caller checks the store and the
  // windows.
  void confirmName(std::string_view typed) {
    type("usernameField", typed);
    click("Login");
  }
};

TEST_F(RegistrationTest, ANewPlayerIsAskedForANameWithTheLanguageCodeOnItsButton) {
  open("RegisterScene");
  EXPECT_TRUE(shown("LoginWindow"));
  EXPECT_FALSE(shown("IconSelector"));
  EXPECT_FALSE(shown("LanguageWindow"));
  EXPECT_FALSE(shown("NotificationBar"));
  EXPECT_EQ(text("LanguageBtnText"), "EN");
  EXPECT_EQ(store().getInt("CurrentNameChoose"), 1);
  EXPECT_EQ(store().getInt("FirstTimeDoID"), 1);
  // Opening the scene writes the two values above but no name; Pname appears only once a name has
  // been accepted.
  EXPECT_FALSE(store().hasKey("Pname"));
}

// Three characters as a player sees them, after trimming: three Chinese characters or three
// emoji are a name, two are not; a letter typed with a combining accent is one character.
TEST_F(RegistrationTest, ANameNeedsThreeCharactersAsThePlayerSeesThemAfterTrimming) {
  // The accented name is split into adjacent literals because a hex escape swallows every hex
  // digit after it: \x81 directly followed by e would be read as the single escape \x81e.
  const std::pair<std::string, std::string> accepted[] = {
      {"abc", "abc"},
      {"  Ayla \t", "Ayla"},
      {"\xE3\x80\x80Zoe\xC2\xA0", "Zoe"},  // ideographic and no-break spaces trimmed
      {"李小龍", "李小龍"},
      {"\xF0\x9F\xA6\x81\xF0\x9F\x90\xBA\xF0\x9F\xA6\x85", "\xF0\x9F\xA6\x81\xF0\x9F\x90\xBA\xF0\x9F\xA6\x85"},
      {"a b", "a b"},
      {"e\xCC\x81"
       "e\xCC\x81"
       "e\xCC\x81",
       "e\xCC\x81"
       "e\xCC\x81"
       "e\xCC\x81"},
  };
  for (const auto& [typed, name] : accepted) {
    // Without this the Pname accepted in the previous round would still be stored, and the scene
    // would go past the LoginWindow before anything was typed.
    store().deleteAll();
    open("RegisterScene");
    confirmName(typed);
    EXPECT_EQ(store().getString("Pname"), name) << typed;
    EXPECT_TRUE(shown("IconSelector")) << typed;
    EXPECT_FALSE(shown("LoginWindow"));
    EXPECT_EQ(text("usernameField"), "") << "the field is emptied";
    EXPECT_FALSE(shown("NotificationBar"));
  }
  // These separate the ways of counting: two letters each with a combining accent are six bytes
  // and four code points but two characters, and "  ab  " is six characters until trimming leaves
  // two.
  const std::string refused[] = {
      "", "ab", "  ab  ", "李小", "\xF0\x9F\xA6\x81\xF0\x9F\x90\xBA", "e\u0301e\u0301", "\xE3\x80\x80 \xE3\x80\x80"};
  for (const std::string& typed : refused) {
    store().deleteAll();
    open("RegisterScene");
    confirmName(typed);
    EXPECT_FALSE(store().hasKey("Pname")) << typed;
    EXPECT_TRUE(shown("LoginWindow")) << typed;
    EXPECT_FALSE(shown("IconSelector"));
    EXPECT_TRUE(shown("NotificationBar"));
    EXPECT_EQ(text("NotificationText"), "Your name must be at least 3 characters long.");
  }
}

// The two waits sit on either side of the limit: the bar must still show at 2.95 s and be gone by
// 2.95 + 0.2 = 3.15 s.
TEST_F(RegistrationTest, TheNameErrorStaysThreeSecondsThenFades) {
  open("RegisterScene");
  confirmName("ab");
  wait(2.95);
  EXPECT_TRUE(shown("NotificationBar"));
  wait(0.2);
  EXPECT_FALSE(shown("NotificationBar"));
}

TEST_F(RegistrationTest, ReturnInTheNameFieldConfirmsTheNameAsTheButtonDoes) {
  open("RegisterScene");
  ScreenObject* field = at("usernameField");
  ASSERT_TRUE(field);
  type("usernameField", "Ayla");
  // The key goes to the event system and not to a named object, so the field has to be active
  // first to be the one that receives Return.
  field->get<InputField>()->activate();
  engine->events().keyPress(Key::Return);
  frames(1);
  EXPECT_EQ(store().getString("Pname"), "Ayla");
  EXPECT_TRUE(shown("IconSelector"));
}

// The confirm control waits for a pick, so "no icon" is never stored by accident; the glow
// goes onto the picked icon.
TEST_F(RegistrationTest, AnIconPickedAndConfirmedIsStoredAndTheMainMenuFollows) {
  open("RegisterScene");
  confirmName("Ayla");
  EXPECT_FALSE(interactable("IconSelected"));
  EXPECT_FALSE(click("IconSelected"));
  // Calling the operation directly goes round the disabled button, so the controller itself must
  // also refuse to store an icon or leave the scene while nothing is picked.
  EXPECT_EQ(call("ZELLoginController.IconSelected"), "");
  EXPECT_FALSE(store().hasKey("CurrentIcon"));
  EXPECT_EQ(engine->world().activeScene(), "RegisterScene");

  ASSERT_TRUE(click("IconSelector/7"));
  EXPECT_EQ(IconSelector::shared(engine->world()).SelectedIcon, 7);
  EXPECT_TRUE(shown("GlowEffect"));
  EXPECT_EQ(at("GlowEffect")->parent(), at("IconSelector/7"));
  EXPECT_TRUE(interactable("IconSelected"));
  ASSERT_TRUE(click("IconSelected"));
  EXPECT_EQ(store().getInt("CurrentIcon"), 7);
  // The icon is in the store as soon as the click returns, but the new scene is looked at only
  // after a frame has run.
  frames(1);
  EXPECT_EQ(engine->world().activeScene(), "MainMenu");
  EXPECT_EQ(text("PlayerName"), "Ayla");
  EXPECT_EQ(picture("PlayerIcon"), "Icons/7");
}

// Values are written straight to the store, so even a name the window would refuse can be there. A
// stored icon of 0 counts as missing, just like no stored icon: both land on the IconSelector.
TEST_F(RegistrationTest, AKnownPlayerPassesStraightOnOrIsAskedForWhatIsMissing) {
  struct Case {
    std::string name;
    int icon;  // -1: none stored
    const char* lands;
    const char* window;
  };
  const Case cases[] = {
      {"Ayla", 5, "MainMenu", ""},
      {"Ayla", 0, "RegisterScene", "IconSelector"},
      {"Ayla", -1, "RegisterScene", "IconSelector"},
      {"ab", 5, "RegisterScene", "LoginWindow"},  // a stored name too short is refused too
  };
  for (const Case& c : cases) {
    store().deleteAll();
    store().setString("Pname", c.name);
    if (c.icon >= 0) store().setInt("CurrentIcon", c.icon);
    open("RegisterScene");
    frames(1);
    EXPECT_EQ(engine->world().activeScene(), c.lands) << c.name << " " << c.icon;
    // An empty window name marks the case that leaves RegisterScene, where there is no window to
    // look for.
    if (*c.window) {
      EXPECT_TRUE(shown(c.window)) << c.window;
    }
  }
  // This looks at the scene left by the last case, so the row with the short name has to stay at
  // the end of the table.
  EXPECT_TRUE(shown("NotificationBar")) << "the short stored name has the error notification";
}

// A choice in the list relabels every localized text at once, and the button shows the code.
TEST_F(RegistrationTest, TheLanguageWindowSwitchesTheInterfaceLanguage) {
  open("RegisterScene");
  ASSERT_TRUE(click("ShowLanguageWindow"));
  EXPECT_TRUE(shown("LanguageWindow"));
  EXPECT_FALSE(shown("LoginWindow"));
  EXPECT_EQ(text("LanguageDropdown/Label"), "English");
  ASSERT_TRUE(click("LanguageDropdown"));
  ASSERT_TRUE(click("Item_3"));
  EXPECT_EQ(engine->localization().currentLanguage(), "Turkish");
  EXPECT_EQ(text("ChooseLanguageLabel"), "Dilini seç");
  EXPECT_EQ(text("LanguageDropdown/Label"), "Türkçe");
  ASSERT_TRUE(click("ShowLoginWindow"));
  EXPECT_EQ(text("LanguageBtnText"), "TR");
  EXPECT_EQ(text("EnterNameLabel"), "Sana nasıl seslenelim?");
  EXPECT_EQ(text("LoginLabel"), "Devam");

  // Positions past the last of the eleven, or below the first, change nothing.
  const std::pair<int, const char*> picks[] = {{1, "PT"}, {2, "DE"}, {0, "EN"}, {4, "ES"},  {5, "PL"},  {6, "HU"},
                                               {7, "EL"}, {8, "KO"}, {9, "ZH"}, {10, "JA"}, {11, "JA"}, {-1, "JA"}};
  // The rows depend on their order: 11 and -1 expect JA only because 10 was set just before them.
  // Index 3 is absent because Item_3 was already picked through the list above.
  for (const auto& [index, code] : picks) {
    EXPECT_EQ(call("LanguageSetter.SetLang " + std::to_string(index)), "");
    call("RSWindowsManager.ShowLoginWindow");
    EXPECT_EQ(text("LanguageBtnText"), code) << index;
  }
}

TEST_F(RegistrationTest, TheListShowsTheLanguageTheGameStartsIn) {
  // Set before the scene opens, so the button and the list must take their labels from the current
  // language and not from a choice made in the window.
  engine->localization().setCurrentLanguage("German (Germany)");
  open("RegisterScene");
  EXPECT_EQ(text("LanguageBtnText"), "DE");
  ASSERT_TRUE(click("ShowLanguageWindow"));
  EXPECT_EQ(text("LanguageDropdown/Label"), "Deutsch");
}

// Blanks of several bytes must go as whole characters, while a two-byte letter next to a trimmed
// space keeps both its bytes.
TEST(ZELLoginControllerTrim, RemovesEveryBlankAtBothEndsAndNothingInside) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {" \t\r\n", ""}, {" a b ", "a b"}, {"\xE2\x80\x83x\xE2\x80\xAF", "x"}, {"\xC3\xA9 ", "\xC3\xA9"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ZELLoginController::trimmed(in), out) << in;
}

}  // namespace
}  // namespace unveil::game
