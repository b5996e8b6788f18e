#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/scenes/GameScenes.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "support/EngineFixture.hpp"
#include "support/ShownTexts.hpp"

namespace unveil::game {
namespace {

using unveil::testing::ShownTexts;

constexpr std::string_view kTable =
    "Term,English (United States),Turkish\n"
    "NOT_ENOUGH_IP_TEXT,Not enough IP,Yeterli IP yok\n"
    "LEVEL_NUMBER_TEXT,LEVEL {0},SEVİYE {0}\n"
    "KEYS_OFFER_TEXT,\"{0, plural, one {# key} other {# keys}} for {1} IP\",{1} IP'ye {0} anahtar\n"
    "IP_TEXT,IP,IP\n";

// The finder itself, on labels of a small table: what it lets pass and what it reports.
class ShownTextsTest : public unveil::testing::EngineTest {};

TEST_F(ShownTextsTest, ReportsEnglishAndUnknownTextsOnATurkishScreen) {
  ASSERT_TRUE(engine->localization().loadTerms(kTable, "Terms.csv"));
  engine->localization().setCurrentLanguage("Turkish");
  struct Label {
    const char* name;
    const char* text;
    bool shown;
    const char* finding;  // nullptr: passes
  };
  const Label labels[] = {
      {"Toast", "Yeterli IP yok", true, nullptr},
      {"Level", "SEVİYE 12", true, nullptr},
      {"Offer", "10 IP'ye 5 anahtar", true, nullptr},
      {"Balance", "IP", true, nullptr},
      {"Count", "+25", true, nullptr},
      {"Name", "Ayla", true, nullptr},
      {"Code", "TR", true, nullptr},
      {"Boosters", "x3", true, nullptr},
      {"Lines", "Yeterli IP yok\n/home/ayla/Belgeler/\nunveil-Ayla.unveil-save", true, nullptr},
      {"EnglishLine", "SEVİYE 2\nNot enough IP", true, "English text of NOT_ENOUGH_IP_TEXT"},
      {"EnglishToast", "Not enough IP", true, "English text of NOT_ENOUGH_IP_TEXT"},
      {"EnglishLevel", "LEVEL 3", true, "English text of LEVEL_NUMBER_TEXT"},
      {"EnglishOffer", "1 key for 10 IP", true, "English text of KEYS_OFFER_TEXT"},
      {"CodeText", "Beasts", true, "no term"},
      {"HiddenEnglish", "Not enough IP", false, nullptr},
  };
  for (const Label& l : labels) {
    ScreenObject& o = world().createObject(l.name);
    o.add<RichText>().setText(l.text);
    o.setActive(l.shown);
  }
  const std::vector<ShownTexts::Finding> found = ShownTexts(engine->localization(), {"Ayla"}).findIn(world());
  std::vector<std::string> want;
  for (const Label& l : labels)
    if (l.finding) want.push_back(std::string(l.name) + ": " + l.finding);
  std::vector<std::string> got;
  for (const auto& f : found) got.push_back(f.path + ": " + f.what);
  EXPECT_EQ(got, want);
}

// Every screen of the shipped game, and each one a press of any of its buttons leads to, speaks
// only the interface language: no English word on a Turkish or Greek screen, and no text that the
// terms table does not write (names and numbers aside).
class ShownLanguageTest : public ::testing::TestWithParam<const char*> {};

// The player's name, and the game's own name as the boot screen writes it.
const std::set<std::string> kNames = {"Ayla", "UNVEIL"};

TEST_P(ShownLanguageTest, EveryScreenSpeaksThePlayersLanguage) {
  const std::string language = GetParam();
  std::string report;
  // Each look starts from a new run: no object, routine or scene change is left from the one before.
  auto open = [&](const std::string& scene, bool known) {
    EngineConfig config = unveil::testing::quietConfig();
    config.settings = unveil::testing::shippedSettings();
    config.seed = 7;
    config.language = language;
    auto engine = std::make_unique<Engine>(config);
    std::vector<std::string> errors;
    EXPECT_TRUE(registerGameScenes(*engine, errors)) << errors.front();
    if (known) {
      engine->store().setInt("isOnBoarding", 1);
      engine->store().setString("Pname", "Ayla");
      // Enough to buy: the purchase messages show too.
      engine->store().setInt("CurrentIP", 5000);
      engine->store().setInt("CurrentKeys", 50);
      engine->store().setInt("MMR", 5000);
    }
    EXPECT_TRUE(engine->world().loadScene(scene)) << scene;
    engine->runFrames(3);
    return engine;
  };
  // A press that picks another language leaves the language this pass is about: it is undone.
  auto press = [&](Engine& engine, Button* b) {
    if (!b || !b->object().activeInHierarchy() || !b->click()) return false;
    engine.runFrames(3);
    if (engine.localization().currentLanguage() == language) return true;
    engine.localization().setCurrentLanguage(language);
    engine.runFrames(1);
    return false;
  };
  auto look = [&](Engine& engine, const std::string& where) {
    const auto found = ShownTexts(engine.localization(), kNames).findIn(engine.world());
    if (!found.empty()) report += where + ":\n" + ShownTexts::describe(found);
  };
  const auto scenes = open("Boot", false)->settings().getStringList("Build", "scenes");
  ASSERT_FALSE(scenes.empty());
  int looks = 0;
  for (const bool known : {false, true}) {
    for (const std::string& scene : scenes) {
      const std::string where = scene + (known ? " (known player)" : " (new player)");
      std::unique_ptr<Engine> engine = open(scene, known);
      // A scene that sends this player on to another is looked at in that one's own pass.
      if (engine->world().activeScene() != scene) continue;
      look(*engine, where);
      ++looks;
      std::vector<std::string> buttons;
      for (Button* b : engine->world().findComponents<Button>(false)) buttons.push_back(b->object().path());
      for (const std::string& path : buttons) {
        engine = open(scene, known);
        ScreenObject* o = engine->world().findPath(path, true);
        if (!press(*engine, o ? o->get<Button>() : nullptr)) continue;
        look(*engine, where + " after pressing " + path);
        ++looks;
        // And each control the press brought up (a window's tabs and buttons), one after
        // the other on the same run, as a player goes on pressing.
        std::set<std::string> seen(buttons.begin(), buttons.end());
        std::vector<std::pair<std::string, Ref<Button>>> queue;
        auto more = [&] {
          for (Button* b : engine->world().findComponents<Button>(false))
            if (seen.insert(b->object().path()).second) queue.emplace_back(b->object().path(), Ref<Button>(b));
        };
        more();
        for (size_t i = 0; i < queue.size() && i < 60; ++i) {
          if (engine->world().activeScene() != scene || !press(*engine, queue[i].second.get())) continue;
          look(*engine, where + " after pressing " + path + ", then " + queue[i].first);
          ++looks;
          more();
        }
      }
    }
  }
  EXPECT_GT(looks, 40) << "the pass saw fewer screens than the game has";
  EXPECT_EQ(report, "");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShownLanguageTest, ::testing::Values("Turkish", "Greek"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace unveil::game
