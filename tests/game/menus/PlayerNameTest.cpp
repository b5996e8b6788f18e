#include <optional>
#include <string>

#include "game/menus/IconSelector.hpp"
#include "game/menus/MenuScenesRig.hpp"

namespace unveil::game {
namespace {

const std::string kZwsp = "\xE2\x80\x8B";
const std::string kBom = "\xEF\xBB\xBF";
const std::string kFamily =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";
const std::string kFlag = "\xF0\x9F\x87\xB9\xF0\x9F\x87\xB7";
const std::string kHeart = "\xE2\x9D\xA4\xEF\xB8\x8F";

// A name typed in the registration window (3 characters or more once trimmed, the field holding
// 20) and in the single-screen onboarding (4 or more, blanks counted, nothing trimmed), in the
// shipped scenes. Characters are what the player sees; a name with nothing visible is no name.
class PlayerNameTest : public testing::MenuScenesTest {
 protected:
  // The name the registration stored, or nothing when it said the name is too short.
  std::optional<std::string> registered(const std::string& typed) {
    store().deleteAll();
    open("RegisterScene");
    type("usernameField", typed);
    click("Login");
    if (!store().hasKey("Pname")) {
      EXPECT_TRUE(shown("LoginWindow")) << typed;
      EXPECT_EQ(text("NotificationText"), "Your name must be at least 3 characters long.") << typed;
      return std::nullopt;
    }
    EXPECT_TRUE(shown("IconSelector")) << typed;
    return store().getString("Pname");
  }
  // Whether the onboarding took the name (stored as typed), else said it is too short.
  bool onboarded(const std::string& typed) {
    store().deleteAll();
    open("SingleScreen");
    type("usernameField", typed);
    click("OnBoardingLogin");
    if (!store().hasKey("PlayerName")) {
      EXPECT_EQ(message(), "Please write a name more than 3 letters") << typed;
      EXPECT_FALSE(store().hasKey("isOnBoarding")) << typed;
      return false;
    }
    EXPECT_EQ(store().getString("PlayerName"), typed);
    EXPECT_EQ(store().getInt("isOnBoarding"), 1);
    return true;
  }
};

TEST_F(PlayerNameTest, BothLinesCountTheCharactersAPlayerSeesAndRefuseAnInvisibleName) {
  struct Case {
    std::string typed;
    std::optional<std::string> registered;  // nothing: refused
    bool onboarded;
  };
  const std::string letters = "abcdefghijklmnopqrst";  // 20
  const Case cases[] = {
      // Nothing visible: invisible characters, blanks, or both.
      {kZwsp + kZwsp + kZwsp + kZwsp, std::nullopt, false},
      {kBom + kBom + kBom + kBom, std::nullopt, false},
      {"\xE2\x80\x8E\xE2\x80\x8D\xE2\x81\xA0\xC2\xAD", std::nullopt, false},      // LRM, ZWJ, word joiner, soft hyphen
      {"\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4", std::nullopt, false},  // Hangul fillers
      {"    ", std::nullopt, false},
      {" " + kZwsp + "\xE3\x80\x80" + kBom, std::nullopt, false},
      // Invisible characters are no characters; blanks count in the onboarding only.
      {kZwsp + "ab" + kZwsp + kZwsp, std::nullopt, false},
      {kZwsp + "abc" + kBom, "abc", false},
      {"a" + kZwsp + "b" + kZwsp + "c", "a" + kZwsp + "b" + kZwsp + "c", false},
      {"a  b", "a  b", true},
      // A letter with its accents, a flag, an emoji with its joiners are one character each.
      {"ab\xCC\x81", std::nullopt, false},
      {"ab\xCC\x81"
       "c",
       "ab\xCC\x81"
       "c",
       false},
      {"ab\xCC\x81"
       "cd",
       "ab\xCC\x81"
       "cd",
       true},
      {kFlag + kFlag, std::nullopt, false},
      {kFlag + kFlag + kFlag + kFlag, kFlag + kFlag + kFlag + kFlag, true},
      {kHeart + kHeart + kHeart, kHeart + kHeart + kHeart, false},
      {kFamily + kFamily + kFamily, kFamily + kFamily + kFamily, false},
      {"李小龍", "李小龍", false},
      {"Zoë!", "Zoë!", true},
      // The registration field holds 20 characters, and never keeps part of one.
      {letters.substr(0, 18) + kFamily + "z", letters.substr(0, 18) + kFamily + "z", true},
      {letters.substr(0, 19) + kFamily + "z", letters.substr(0, 19) + kFamily, true},
      {letters + kFamily, letters, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(registered(c.typed), c.registered) << c.typed;
    EXPECT_EQ(onboarded(c.typed), c.onboarded) << c.typed;
  }
}

}  // namespace
}  // namespace unveil::game
