/*
 * Checks that a component sharing an object with a label writes the translated term into that
 * label and rewrites it when the current language changes. The constructor builds one object with
 * both components; the tests then set a term, switch the language and read the label's text back,
 * also for hidden and destroyed labels.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::testing {
namespace {

class LocalizedTextTest : public UiTest {
 protected:
  LocalizedTextTest() {
    engine->localization().setCurrentLanguage("English (United States)");
    ScreenObject& o = box("LoadingText", {0, 0, 600, 100});
    label = &o.add<Text>("placeholder");
    localized = &o.add<LocalizedText>();
    frames(1);
  }
  Text* label = nullptr;
  LocalizedText* localized = nullptr;
};

TEST_F(LocalizedTextTest, ShowsTheTermAndFollowsTheLanguage) {
  EXPECT_EQ(label->text(), "placeholder") << "no term: the label is left alone";
  localized->setTerm("LOADING_TXT");
  EXPECT_EQ(label->text(), "Loading...");
  engine->localization().setCurrentLanguage("German (Germany)");
  EXPECT_EQ(label->text(), "Wird geladen...");
}

TEST_F(LocalizedTextTest, AHiddenLabelCatchesUpWhenShown) {
  // The inactive label keeps its English text through the switch; activating it is what brings the
  // Turkish one.
  localized->setTerm("LOADING_TXT");
  label->object().setActive(false);
  engine->localization().setCurrentLanguage("Turkish");
  EXPECT_EQ(label->text(), "Loading...");
  label->object().setActive(true);
  EXPECT_EQ(label->text(), "Yükleniyor...");
}

TEST_F(LocalizedTextTest, ADestroyedLabelIsNoLongerTold) {
  localized->setTerm("LOGGING");
  label->object().destroy();
  frames(1);
  engine->localization().setCurrentLanguage("Portuguese (Brazil)");  // must not reach the freed label
  // A label made after the switch must show the Portuguese term without a frame in between, which
  // also proves that the switch took effect.
  ScreenObject& again = box("Again", {0, 0, 600, 100});
  Text& fresh = again.add<Text>();
  again.add<LocalizedText>("LOGGING");
  EXPECT_EQ(fresh.text(), "Entrando...");
}

}  // namespace
}  // namespace unveil::testing
