/*
 * Checks the line that names the champion after a level, with its optional legend, against the
 * timing, the interface language and interruptions. The fixture builds a plate with a name text
 * and a legend panel inside it, and writes a small legend table into the test's own resource
 * folder. Tests call Reveal with a parsed champion line and a term, then advance the clock and
 * look at what is visible. A reveal takes 2.75 s, so a test either plays past that before the next
 * one or interrupts it on purpose.
 */
#include "game/feedback/ChampionReveal.hpp"

#include <gtest/gtest.h>

#include "game/data/DataReader.hpp"
#include "game/data/TestFiles.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {
namespace {

// The id comes first and the names follow, one field per language. Turkish uses the sixth field,
// ZEÜS, whose spelling differs from the English one, so a Turkish case shows that the right field
// was read. The id 1 also picks the row in Legends.csv; Hera's id 2 has none there.
const std::vector<std::string> kZeus =
    DataReader::GetLineStr(std::string_view("1/ZEUS/ZEUS/ZEUS/ZEUS/ZEÜS/ZEUSZ/Δίας/제우스/宙斯/ゼウス"));
const std::vector<std::string> kHera =
    DataReader::GetLineStr(std::string_view("2/HERA/HERA/HERA/HERA/HERA/HÉRA/Ήρα/헤라/赫拉/ヘラ"));

class ChampionRevealTest : public testing::GameTest {
 protected:
  ChampionRevealTest() {
    ScreenObject& root = world().createObject("ChampionReveal");
    reveal = &root.add<ChampionReveal>();
    ScreenObject& plateObject = root.createChild("ChampionPlate");
    plate = &plateObject.add<CanvasGroup>();
    text = &plateObject.createChild("ChampionNameText").add<RichText>();
    // The panel is a child of the plate, so hiding the plate hides the legend as well, whatever
    // the panel's own flag says.
    legendPanel = &plateObject.createChild("LegendPanel");
    legendPanel->setActive(false);
    legend = &legendPanel->createChild("LegendText").add<Text>();
    reveal->plate = plate;
    reveal->nameText = text;
    reveal->legendPanel = Ref<ScreenObject>(legendPanel);
    reveal->legendText = legend;
    // Zeus has a legend in English and Turkish but not in Greek; Hera has none.
    dir.write("Legends.csv",
              "Id,English (United States),Turkish,Greek\n"
              "1,\"Zeus, king of the gods.\",\"Zeus, tanrıların kralı.\",\n");
    // The plate was built active; from this frame on the tests count on finding it hidden.
    frames(1);
  }
  // Looks at the parents too, so it is also false while the reveal's own object is switched off.
  bool shown() const { return plate->object().activeInHierarchy(); }
  bool legendShown() const { return legendPanel->activeInHierarchy(); }

  ChampionReveal* reveal = nullptr;
  CanvasGroup* plate = nullptr;
  RichText* text = nullptr;
  ScreenObject* legendPanel = nullptr;
  Text* legend = nullptr;
};

// The line comes and goes with the banner's picture: in after 0.25 s, faded in by 0.75 s, out
// from 2.25 s and gone at 2.75 s.
TEST_F(ChampionRevealTest, TheLineFollowsTheBannersTimingOnTheGameClock) {
  EXPECT_FALSE(shown());
  reveal->Reveal(kZeus, ChampionReveal::kRightTerm);
  EXPECT_FALSE(shown()) << "nothing before the banner's picture comes";
  advance(0.2);
  EXPECT_FALSE(shown());
  advance(0.1);
  EXPECT_TRUE(shown());
  // At 0.3 s the fade is 0.05 s into its 0.5 s, so the plate is active but still far from opaque.
  EXPECT_LT(plate->alpha(), 1.0f);
  advance(0.5);
  EXPECT_FLOAT_EQ(plate->alpha(), 1.0f);
  EXPECT_EQ(text->visibleText(), "Yes, it's ZEUS!");
  EXPECT_EQ(reveal->shownText(), "Yes, it's ZEUS!");
  advance(1.5);  // 2.3 s
  EXPECT_TRUE(shown());
  EXPECT_LT(plate->alpha(), 1.0f) << "fading out with the banner";
  advance(0.4);  // 2.7 s
  EXPECT_TRUE(shown());
  advance(0.1);  // 2.8 s
  EXPECT_FALSE(shown());
  // The text is cleared together with the plate, so an empty shownText also tells that nothing is
  // on show.
  EXPECT_EQ(reveal->shownText(), "");
}

// The legend comes and goes with the name, in the interface language, after an answer and a skip.
TEST_F(ChampionRevealTest, TheLegendStaysExactlyAsLongAsTheName) {
  struct Case {
    const char* language;
    std::string_view term;
    const char* legend;
  };
  const Case cases[] = {
      {"English (United States)", ChampionReveal::kRightTerm, "Zeus, king of the gods."},
      {"Turkish", ChampionReveal::kSkippedTerm, "Zeus, tanrıların kralı."},
  };
  // Each round plays 0.2 + 0.1 + 2.4 + 0.1 = 2.8 s, just past the end, so the next language starts
  // from a hidden plate.
  for (const Case& c : cases) {
    ASSERT_TRUE(engine->localization().setCurrentLanguage(c.language));
    reveal->Reveal(kZeus, c.term);
    advance(0.2);
    EXPECT_FALSE(legendShown()) << c.language;
    advance(0.1);
    EXPECT_TRUE(legendShown()) << c.language;
    EXPECT_EQ(reveal->shownLegend(), c.legend);
    advance(2.4);  // 2.7 s
    EXPECT_TRUE(legendShown()) << c.language;
    advance(0.1);
    EXPECT_FALSE(legendShown()) << c.language;
    EXPECT_EQ(reveal->shownLegend(), "");
  }
}

// No legend in the language, or none at all, or no file: the name alone, and nothing of the
// previous champion's legend stays.
TEST_F(ChampionRevealTest, WithoutALegendTheNameShowsAlone) {
  reveal->Reveal(kZeus, ChampionReveal::kRightTerm);
  advance(1.0);
  // Makes sure a legend really is up first; without it the checks for a missing one would prove
  // little.
  ASSERT_EQ(reveal->shownLegend(), "Zeus, king of the gods.");
  // Starts 1 s into the first reveal, while the legend of Zeus is still up, so the new reveal has
  // to take it down itself.
  reveal->Reveal(kHera, ChampionReveal::kRightTerm);
  advance(1.0);
  EXPECT_TRUE(shown());
  EXPECT_FALSE(legendShown()) << "Hera has no legend";
  EXPECT_EQ(reveal->shownText(), "Yes, it's HERA!");
  ASSERT_TRUE(engine->localization().setCurrentLanguage("Greek"));
  reveal->Reveal(kZeus, ChampionReveal::kSkippedTerm);
  advance(1.0);
  EXPECT_TRUE(shown());
  EXPECT_FALSE(legendShown()) << "Zeus has no Greek legend";
  dir.write("Legends.csv", "");
  reveal->Reveal(kZeus, ChampionReveal::kSkippedTerm);
  advance(1.0);
  EXPECT_TRUE(shown());
  EXPECT_FALSE(legendShown()) << "an empty file";
}

TEST_F(ChampionRevealTest, TheNameAndTheLineAreInTheInterfaceLanguage) {
  struct Case {
    const char* language;
    std::string_view term;
    const char* line;
  };
  const Case cases[] = {
      {"English (United States)", ChampionReveal::kSkippedTerm, "It was ZEUS"},
      {"Turkish", ChampionReveal::kSkippedTerm, "Cevap: ZEÜS"},
      {"Turkish", ChampionReveal::kRightTerm, "Evet, bu ZEÜS!"},
      {"German (Germany)", ChampionReveal::kSkippedTerm, "Das war ZEUS"},
      {"Portuguese (Brazil)", ChampionReveal::kRightTerm, "Isso, é ZEUS!"},
  };
  // The phrase and the name are chosen separately: Turkish with the skipped term gives "Cevap: "
  // and the name ZEÜS, while German changes only the phrase. The language is set before Reveal,
  // and the 3 s of each round outlast the line.
  for (const Case& c : cases) {
    ASSERT_TRUE(engine->localization().setCurrentLanguage(c.language));
    reveal->Reveal(kZeus, c.term);
    advance(1.0);
    EXPECT_EQ(reveal->shownText(), c.line) << c.language;
    advance(2.0);
    EXPECT_FALSE(shown());
  }
}

// A second level over before the first line has gone: the new name shows for its full time.
TEST_F(ChampionRevealTest, ANewRevealCutsTheRunningOneShort) {
  reveal->Reveal(kZeus, ChampionReveal::kSkippedTerm);
  // At 2.0 s the first reveal still has its fade out ahead and would hide the plate at 2.75 s,
  // which is 0.75 s into the second. If its remaining steps were not dropped, Hera would vanish
  // early; the check at 2.5 s would catch that.
  advance(2.0);
  reveal->Reveal(kHera, ChampionReveal::kSkippedTerm);
  advance(0.6);
  EXPECT_TRUE(shown());
  EXPECT_EQ(reveal->shownText(), "It was HERA");
  advance(1.9);  // 2.5 s into the second, 4.5 s after the first
  EXPECT_TRUE(shown()) << "the first reveal's end does not hide the second";
  advance(0.3);
  EXPECT_FALSE(shown());
}

TEST_F(ChampionRevealTest, ALineWithoutANameShowsNothingAndMarkupInANameStaysText) {
  // This line has an id and no name, so there is nothing to put into the phrase and the plate
  // stays hidden.
  reveal->Reveal(DataReader::GetLineStr(std::string_view("5")), ChampionReveal::kRightTerm);
  advance(1.0);
  EXPECT_FALSE(shown());
  // The name goes into a RichText, which would take the tag as a colour and &amp; as an ampersand.
  // It has to be escaped on the way in for visibleText to give back the same characters.
  reveal->Reveal(DataReader::GetLineStr(std::string_view("5/<color=red>ARES&amp;")), ChampionReveal::kSkippedTerm);
  advance(1.0);
  EXPECT_EQ(text->visibleText(), "It was <color=red>ARES&amp;");
}

TEST_F(ChampionRevealTest, HidingTheRevealEndsItHidden) {
  reveal->Reveal(kZeus, ChampionReveal::kRightTerm);
  advance(1.0);
  // Switches the object off while the plate is fully visible. The reveal has to reset the plate
  // and drop its remaining steps, or switching it on again would bring back a half-played line.
  reveal->object().setActive(false);
  reveal->object().setActive(true);
  EXPECT_FALSE(shown());
  EXPECT_EQ(plate->alpha(), 0.0f);
  // Longer than a whole reveal, so a step left over from the stopped one would have shown itself.
  advance(3.0);
  EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace unveil::game
