#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/data/TestFiles.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SaveNotice.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/store/FullDisk.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/store/StoreFile.hpp"
#include "platform/text/Localization.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

namespace fs = std::filesystem;

std::string withoutSpaces(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (c != ' ' && c != '\n') out += c;
  return out;
}

// The words the frame draws last, its pieces run together without spaces: what is on top of
// everything else on screen.
std::string topWords(Engine& engine) {
  const DrawList list = engine.screen();
  if (list.empty() || list.commands().back().kind != DrawKind::Text || !list.commands().back().text) return {};
  std::string out;
  for (const TextPiece& piece : list.commands().back().text->pieces) out += piece.text;
  return withoutSpaces(out);
}

// The game's shipped scenes and terms on a real store file in a folder of the test's own, through a
// disk the test can fill; the engine is made when the test has prepared the file.
class SaveNoticeTest : public ::testing::Test {
 protected:
  void start(const std::string& storeName = "player.db", const std::string& language = "", bool drawFrames = false) {
    EngineConfig config = unveil::testing::quietConfig();
    config.storePath = (fs::path(dir.path()) / storeName).string();
    config.language = language;
    config.settings = unveil::testing::shippedSettings();
    config.headlessRenderEveryFrame = drawFrames;
    engine = std::make_unique<Engine>(config);
    std::vector<std::string> errors;
    ASSERT_TRUE(registerGameScenes(*engine, errors)) << errors.front();
  }
  void TearDown() override {
    if (engine) engine->world().clear();
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }
  bool shown() const { return engine->saveNotice().shown(); }
  std::string text() const { return engine->saveNotice().text(); }
  std::string term(const char* key) const { return engine->localization().term(key); }
  // The notice is on top of the frame, with these words.
  void expectOnTop(const std::string& words) {
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), words);
    EXPECT_EQ(topWords(*engine), withoutSpaces(words)) << "drawn over everything";
  }
  std::string asideName() const {
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().find(".broken-") != std::string::npos)
        return entry.path().filename().string();
    return {};
  }

  testing::ResourceDir dir;
  test::FullDisk disk;  // made before the engine opens its store, so the store's files go through it
  std::unique_ptr<Engine> engine;
};

// Every scene of both lines, in the interface language, with nothing of the notice in the scene.
TEST_F(SaveNoticeTest, SavingThatFailsIsToldOverEveryScene) {
  struct Case {
    const char* scene;
    const char* language;
  };
  const std::vector<Case> cases = {
      {"Boot", "English (United States)"},
      {"RegisterScene", "Portuguese (Brazil)"},
      {"MainMenu", "German (Germany)"},
      {"GameScene", "Turkish"},
      {"SingleScreen", "English (United States)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    start(std::string(c.scene) + ".db", c.language);
    ASSERT_TRUE(engine->world().loadScene(c.scene));
    frames(2);
    EXPECT_FALSE(shown()) << "a sound saved game is not talked about";
    EXPECT_EQ(topWords(*engine).find(withoutSpaces(term("SAVE_DISK_FULL_TEXT"))), std::string::npos);

    disk.setFull(true);
    engine->store().setInt("CurrentIP", 7);
    frames(2);  // the first frame's save is refused; the next one tells
    EXPECT_EQ(engine->world().activeScene(), c.scene);
    expectOnTop(term("SAVE_DISK_FULL_TEXT"));

    disk.setFull(false);
    frames(2);
    expectOnTop(term("SAVE_WORKS_AGAIN_TEXT"));
    engine->advance(SaveNotice::kSavedAgainSeconds + 0.1);
    EXPECT_FALSE(shown()) << "it goes once saving works again";
    EXPECT_NE(topWords(*engine), withoutSpaces(term("SAVE_WORKS_AGAIN_TEXT")));
    engine->world().clear();
    engine.reset();
  }
}

TEST_F(SaveNoticeTest, ASavedGameSetAsideIsToldAtOnceInTheInterfaceLanguage) {
  std::string english;
  for (const char* language : {"English (United States)", "Portuguese (Brazil)", "German (Germany)", "Turkish"}) {
    SCOPED_TRACE(language);
    // A name that looks like markup shows as it is.
    const std::string name = "saved<b>game.db";
    dir.write(name, unveil::test::damagedStoreBytes());
    start(name, language);
    ASSERT_TRUE(engine->world().loadScene("Boot"));
    frames();

    const std::string aside = asideName();
    ASSERT_NE(aside, "");
    std::string expected = term("SAVE_MOVED_ASIDE_TEXT");
    expected.replace(expected.find("{0}"), 3, aside);
    expectOnTop(expected);
    if (english.empty()) {
      english = text();
    } else {
      EXPECT_NE(text(), english);
    }
    engine->advance(SaveNotice::kOpeningSeconds - 0.5);
    EXPECT_TRUE(shown());
    engine->advance(1);
    EXPECT_FALSE(shown()) << "told once, for a while";
    engine->world().clear();
    engine.reset();
    fs::remove(fs::path(dir.path()) / aside);
  }
}

TEST_F(SaveNoticeTest, AFullDiskIsToldWhileItLastsAndSavingAgainGoesByItself) {
  start();
  ASSERT_TRUE(engine->world().loadScene("MainMenu"));
  frames();
  disk.setFull(true);
  engine->store().setInt("CurrentIP", 7);
  frames(2);
  EXPECT_EQ(text(), term("SAVE_DISK_FULL_TEXT"));
  engine->advance(60);
  EXPECT_TRUE(shown()) << "bad news stays as long as saving fails";

  disk.setFull(false);
  frames(2);
  EXPECT_EQ(text(), term("SAVE_WORKS_AGAIN_TEXT"));
  engine->advance(SaveNotice::kSavedAgainSeconds - 0.1);
  EXPECT_TRUE(shown());
  engine->advance(0.3);
  EXPECT_FALSE(shown()) << "good news goes by itself";
  engine->world().clear();
  engine.reset();

  start();
  EXPECT_EQ(engine->store().getInt("CurrentIP"), 7) << "what the full disk refused was saved afterwards";
}

// Closing the game writes at once whatever the retry pace; what it cannot write is named in the
// log and, where frames are drawn, told over the last one.
TEST_F(SaveNoticeTest, ALastWriteThatFailsIsToldOnTheLastFrame) {
  for (const bool room : {true, false}) {
    SCOPED_TRACE(room ? "room again at closing" : "no room at closing");
    const std::string name = room ? "room.db" : "full.db";
    disk.setFull(true);
    start(name, "German (Germany)", /*drawFrames=*/true);
    ASSERT_TRUE(engine->world().loadScene("MainMenu"));
    engine->store().setInt("CurrentIP", 150);
    frames(3);
    EXPECT_EQ(text(), term("SAVE_DISK_FULL_TEXT"));
    disk.setFull(!room);
    engine->store().setInt("CurrentLevel", 4);
    const uint64_t presented = engine->renderer().presentCount();
    unveil::testing::takeLogTexts(*engine);

    EXPECT_EQ(engine->close(), room);
    const std::vector<std::string> log = unveil::testing::takeLogTexts(*engine);
    std::string lost;
    for (const std::string& line : log)
      if (line.find("could not save before closing") != std::string::npos) lost = line;
    if (room) {
      EXPECT_EQ(lost, "");
      EXPECT_EQ(engine->renderer().presentCount(), presented) << "nothing to say: the window just closes";
      engine.reset();
      EXPECT_EQ(unveil::test::rowsOnDisk((fs::path(dir.path()) / name).string()), "CurrentIP=150;CurrentLevel=4;");
    } else {
      EXPECT_NE(lost.find("CurrentIP, CurrentLevel"), std::string::npos) << lost;
      EXPECT_EQ(text(), term("SAVE_LOST_AT_CLOSING_TEXT"));
      EXPECT_EQ(topWords(*engine), withoutSpaces(term("SAVE_LOST_AT_CLOSING_TEXT")));
      EXPECT_EQ(engine->renderer().presentCount(), presented + 1) << "the last frame says so";
      engine.reset();
    }
  }
}

}  // namespace
}  // namespace unveil::game
