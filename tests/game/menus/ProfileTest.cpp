#include <string>
#include <vector>

#include "game/data/DataReader.hpp"
#include "game/data/TestFiles.hpp"
#include "game/menus/MenuScenesRig.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/text/Localization.hpp"

namespace unveil::game {
namespace {

constexpr const char* kGrid = "PopupGrp/ProfileWindow/GalleryWindow/GalleryView/GalleryGrid";

class ProfileTest : public testing::MenuScenesTest {
 protected:
  ProfileTest() {
    store().setString("Pname", "Ayla");
    store().setInt("FirstCurrent", 1);
    store().setInt("CurrentIP", 20);
  }
  void openProfile() {
    open("MainMenu");
    ASSERT_TRUE(click("MainMenuGrp/OpenProfileWindow"));
    ASSERT_TRUE(shown("ProfileWindow"));
  }
  // The gallery's cells in order, as "name:picture:caption" ("-" for a hidden part).
  std::vector<std::string> cells() {
    std::vector<std::string> out;
    for (ScreenObject* cell : at(kGrid)->children()) {
      if (!cell->activeSelf() || cell->destroyPending()) continue;
      const ScreenObject* art = cell->findPath("Picture");
      const ScreenObject* name = cell->findPath("Name");
      out.push_back(cell->name() + ":" + (art->activeSelf() ? art->get<Image>()->picturePath() : "-") + ":" +
                    (name->activeSelf() ? name->get<Text>()->text() : "-"));
    }
    return out;
  }
  // The usable lines of the shipped question file: one gallery cell each.
  int questions() {
    int n = 0;
    for (const auto& fields : DataReader::GetLines(engine->resources(), DataReader::kQuestionFile))
      if (fields.size() >= DataReader::kFieldCount) ++n;
    return n;
  }
};

TEST_F(ProfileTest, TheLinesShowTheStoredCountsAndTheGameScenesLevel) {
  store().setInt("PP_numberOfWins", 12);
  store().setInt("PP_numberOfLoses", 5);
  store().setInt("PP_KeysUsed", 9);
  store().setInt("PP_IPSpent", 140);
  store().setInt("CurrentData", 6);
  openProfile();
  EXPECT_EQ(text("RightAnswersText"), "12");
  EXPECT_EQ(text("WrongAnswersText"), "5");
  EXPECT_EQ(text("KeysUsedText"), "9");
  EXPECT_EQ(text("IPSpentText"), "140");
  EXPECT_EQ(text("CurrentLevel"), "7") << "one past the levels solved";
  // The lines are read again at every opening; a finished game stays on its last level.
  ASSERT_TRUE(click("CloseProfileWindow"));
  store().setInt("PP_numberOfWins", 13);
  store().setInt("CurrentData", questions());
  ASSERT_TRUE(click("MainMenuGrp/OpenProfileWindow"));
  EXPECT_EQ(text("RightAnswersText"), "13");
  EXPECT_EQ(text("CurrentLevel"), std::to_string(questions()));
}

TEST_F(ProfileTest, SkinsAndItemsAreHiddenWhileNothingIsOwned) {
  struct Case {
    const char* icons;
    const char* banners;
    bool skins, items;
  };
  const Case cases[] = {{nullptr, nullptr, false, false},
                        {"", "", false, false},
                        {"4/", nullptr, true, false},
                        {nullptr, "7/", false, true},
                        {"4/", "7/", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.icons ? c.icons : "(none)") + " " + (c.banners ? c.banners : "(none)"));
    store().deleteAll();
    if (c.icons) store().setString("UnlockedIcons", c.icons);
    if (c.banners) store().setString("ProfileBanners", c.banners);
    openProfile();
    EXPECT_EQ(shown("SkinsModeLoad"), c.skins);
    EXPECT_EQ(shown("ItemsModeLoad"), c.items);
    EXPECT_TRUE(shown("ChampModeLoad")) << "the champions always have something: the ones to name";
  }
}

// Named champions first, in the order named, with their picture and their name in the
// interface language (English where the question file has none for it); then a locked cell,
// with neither, for each one still to name.
TEST_F(ProfileTest, TheChampionsGalleryShowsTheNamedInOrderAndLocksTheRest) {
  store().setString("PP_Named", "3/1/");
  openProfile();
  ASSERT_TRUE(click("ChampModeLoad"));
  EXPECT_TRUE(shown("GalleryWindow"));
  EXPECT_EQ(text("GalleryTitle"), "Champions");
  frames(1);
  std::vector<std::string> got = cells();
  ASSERT_EQ(static_cast<int>(got.size()), questions());
  EXPECT_EQ(got[0], "Champion_3:ChampSkills_NEW/3:POSEIDON");
  EXPECT_EQ(got[1], "Champion_1:ChampSkills_NEW/1:ZEUS");
  EXPECT_EQ(got[2], "Champion_2:-:-");
  EXPECT_TRUE(at(std::string(kGrid) + "/Champion_2/Lock")->activeSelf());
  EXPECT_FALSE(at(std::string(kGrid) + "/Champion_3/Lock")->activeSelf());
  // Two a row: the grid is as tall as its rows, so the view scrolls to the last.
  const int rows = (questions() + 1) / 2;
  EXPECT_FLOAT_EQ(at(kGrid)->worldRect().h, static_cast<float>(rows * 210 + (rows - 1) * 20));

  ASSERT_TRUE(click("CloseGallery"));
  EXPECT_FALSE(shown("GalleryWindow"));
  EXPECT_TRUE(shown("ProfileWindow"));
  const struct {
    const char* language;
    const char* title;
    const char* name;
  } languages[] = {{"Turkish", "Şampiyonlar", "Champion_3:ChampSkills_NEW/3:POSEİDON"},
                   {"German (Germany)", "Champions", "Champion_3:ChampSkills_NEW/3:POSEIDON"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    ASSERT_TRUE(engine->localization().setCurrentLanguage(l.language));
    ASSERT_TRUE(click("ChampModeLoad"));
    frames(1);
    EXPECT_EQ(text("GalleryTitle"), l.title);
    got = cells();
    ASSERT_EQ(static_cast<int>(got.size()), questions()) << "the cells of the last opening are gone";
    EXPECT_EQ(got[0], l.name);
    ASSERT_TRUE(click("CloseGallery"));
  }
}

// A named champion's cell opens its legend, in the interface language; a press on the window
// closes it. A champion still to name has none to open.
TEST_F(ProfileTest, ANamedChampionsCellOpensItsLegend) {
  store().setString("PP_Named", "3/1/");
  openProfile();
  const std::string zeus = std::string(kGrid) + "/Champion_1/ShowLegend";
  const struct {
    const char* language;
    const char* name;
    const char* legend;
  } languages[] = {{"English (United States)", "ZEUS", "Zeus is the king of the gods in Greek myth"},
                   {"Greek", "Δίας", "Ο Δίας είναι ο βασιλιάς των θεών"},
                   {"Japanese", "ゼウス", "ゼウスはギリシャ神話の神々の王"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    ASSERT_TRUE(engine->localization().setCurrentLanguage(l.language));
    ASSERT_TRUE(click("ChampModeLoad"));
    frames(1);
    EXPECT_FALSE(shown("LegendWindow"));
    EXPECT_FALSE(shown(std::string(kGrid) + "/Champion_2/ShowLegend")) << "a locked cell keeps its secret";
    ASSERT_TRUE(click(zeus));
    ASSERT_TRUE(shown("LegendWindow"));
    EXPECT_EQ(text("LegendName"), l.name);
    EXPECT_TRUE(text("LegendText").starts_with(l.legend)) << text("LegendText");
    EXPECT_EQ(picture("LegendPicture"), "ChampSkills_NEW/1");
    ASSERT_TRUE(click("LegendWindow"));
    EXPECT_FALSE(shown("LegendWindow"));
    EXPECT_TRUE(shown("GalleryWindow"));
    ASSERT_TRUE(click("CloseGallery"));
  }
  // Only a named champion's legend opens, however it is asked for.
  ASSERT_TRUE(click("ChampModeLoad"));
  EXPECT_EQ(call("PopupGrp/ProfileWindow:ProfileGallery.ShowLegend 2"), "");
  EXPECT_FALSE(shown("LegendWindow"));
}

// The legend file of an overlay folder that has Zeus's legend in English only.
struct LegendOverlay {
  LegendOverlay() { dir.write("Legends.csv", "Id,English (United States),Turkish\n1,\"Zeus, king of the gods.\",\n"); }
  testing::ResourceDir dir;
};

class ProfileWithoutLegendsTest : private LegendOverlay, public testing::MenuScenesTest {
 protected:
  ProfileWithoutLegendsTest() : MenuScenesTest(dir.path()) {
    store().setString("Pname", "Ayla");
    store().setInt("FirstCurrent", 1);
    store().setString("PP_Named", "3/1/");
  }
};

// No legend in the language, or none at all: no control to open one, and nothing opens.
TEST_F(ProfileWithoutLegendsTest, ACellWithoutALegendOpensNothing) {
  open("MainMenu");
  ASSERT_TRUE(click("MainMenuGrp/OpenProfileWindow"));
  ASSERT_TRUE(click("ChampModeLoad"));
  frames(1);
  EXPECT_TRUE(shown(std::string(kGrid) + "/Champion_1/ShowLegend"));
  EXPECT_FALSE(shown(std::string(kGrid) + "/Champion_3/ShowLegend")) << "Poseidon has no legend";
  ASSERT_TRUE(click(std::string(kGrid) + "/Champion_1/ShowLegend"));
  EXPECT_EQ(text("LegendText"), "Zeus, king of the gods.");
  ASSERT_TRUE(click("LegendWindow"));
  ASSERT_TRUE(click("CloseGallery"));

  ASSERT_TRUE(engine->localization().setCurrentLanguage("Turkish"));
  ASSERT_TRUE(click("ChampModeLoad"));
  frames(1);
  EXPECT_FALSE(shown(std::string(kGrid) + "/Champion_1/ShowLegend")) << "Zeus has no Turkish legend";
  EXPECT_EQ(call("PopupGrp/ProfileWindow:ProfileGallery.ShowLegend 1"), "");
  EXPECT_FALSE(shown("LegendWindow"));
}

TEST_F(ProfileTest, SkinsAndItemsShowWhatIsOwnedInTheOrderBought) {
  store().setString("UnlockedIcons", "4/17/4/");
  store().setString("ProfileBanners", "7/2/");
  openProfile();
  ASSERT_TRUE(click("SkinsModeLoad"));
  frames(1);
  EXPECT_EQ(text("GalleryTitle"), "Your icons");
  EXPECT_EQ(cells(), (std::vector<std::string>{"Icon_4:Icons/4:-", "Icon_17:Icons/17:-"}));
  ASSERT_TRUE(click("CloseGallery"));
  ASSERT_TRUE(click("ItemsModeLoad"));
  frames(1);
  EXPECT_EQ(text("GalleryTitle"), "Your banners");
  EXPECT_EQ(cells(), (std::vector<std::string>{"Banner_7:Profile/7:-", "Banner_2:Profile/2:-"}));
  // The gallery goes with the profile, and the profile opens without it.
  ASSERT_TRUE(click("CloseGallery"));
  ASSERT_TRUE(click("ItemsModeLoad"));
  ASSERT_TRUE(click("PopupGrp/ProfileWindow/GalleryWindow/CloseGallery"));
  ASSERT_TRUE(click("CloseProfileWindow"));
  ASSERT_TRUE(click("MainMenuGrp/OpenProfileWindow"));
  EXPECT_FALSE(shown("GalleryWindow"));
}

// A message is about the window it came from: it goes when that window closes or another opens,
// and by itself after a few seconds.
TEST_F(ProfileTest, AMessageGoesWithItsPopupOrByItself) {
  store().setInt("CurrentIP", 100);
  open("MainMenu");
  // Its window closed, or another popup opened over it.
  const char* leave[] = {"ExchangeScript.CloseExchange", "MainMenuScript.OpenProfileWindow",
                         "MainMenuScript.OpenSettingsWindow", "MainMenuScript.OpenZEL3D",
                         "AboutLayer/AboutWindow:AboutWindow.OPENButtonClick"};
  for (const char* operation : leave) {
    SCOPED_TRACE(operation);
    call("MainMenuScript.ShowMainMenu");
    ASSERT_TRUE(click("ExchangeBtn"));
    ASSERT_TRUE(click("KeysBtnClick"));
    ASSERT_TRUE(click("Exchange2Keys"));
    ASSERT_EQ(message(), "You've exchanged 2 for 10 IP");
    call(operation);
    EXPECT_EQ(message(), "");
    call("MainMenuScript.CloseZEL3D");
    call("AboutLayer/AboutWindow:AboutWindow.OKButtonClick");
  }
  call("MainMenuScript.ShowMainMenu");
  ASSERT_TRUE(click("ExchangeBtn"));
  ASSERT_TRUE(click("KeysBtnClick"));
  ASSERT_TRUE(click("Exchange2Keys"));
  wait(3.5);
  EXPECT_NE(message(), "");
  wait(1.0);
  EXPECT_EQ(message(), "") << "gone by itself, the exchange still open";
  EXPECT_TRUE(shown("ExchangeWindow"));
}

}  // namespace
}  // namespace unveil::game
