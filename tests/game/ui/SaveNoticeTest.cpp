#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRigs.hpp"
#include "game/data/TestFiles.hpp"
#include "game/ui/SaveNotice.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/store/FullDisk.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/store/StoreFile.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

namespace fs = std::filesystem;

// The shipped terms and a real store file in a folder of the test's own; the engine is made when
// the test has prepared the file.
class SaveNoticeTest : public ::testing::Test {
 protected:
  void start(const std::string& storeName = "player.db", const std::string& language = "") {
    EngineConfig config = unveil::testing::quietConfig();
    config.storePath = (fs::path(dir.path()) / storeName).string();
    config.language = language;
    engine = std::make_unique<Engine>(config);
  }
  void TearDown() override {
    if (engine) engine->world().clear();
  }
  // The message window as the scenes lay it out, with the notice beside its ShopManager.
  void addMessageWindow() {
    shop = &testing::buildMessageWindow(engine->world());
    shop->object().add<SaveNotice>();
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }
  bool shown() const { return shop->errorWindow->activeSelf(); }
  std::string text() const { return shop->messageText->text(); }
  std::string term(const char* key) const { return engine->localization().term(key); }
  std::string asideName() const {
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().find(".broken-") != std::string::npos) return entry.path().filename().string();
    return {};
  }

  testing::ResourceDir dir;
  test::FullDisk disk;  // made before the engine opens its store, so the store's files go through it
  std::unique_ptr<Engine> engine;
  ShopManager* shop = nullptr;
};

TEST_F(SaveNoticeTest, AnUnreadableSavedGameIsToldOnceInTheInterfaceLanguage) {
  std::string english;
  for (const char* language : {"English (United States)", "Portuguese (Brazil)", "German (Germany)", "Turkish"}) {
    SCOPED_TRACE(language);
    // A name that looks like markup must show as it is.
    const std::string name = "saved<b>game.db";
    dir.write(name, unveil::test::damagedStoreBytes());
    start(name, language);
    addMessageWindow();
    frames();

    const std::string aside = asideName();
    ASSERT_NE(aside, "");
    std::string expected = term("SAVE_MOVED_ASIDE_TEXT");
    expected.replace(expected.find("{0}"), 3, aside);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), RichText::escape(expected));
    if (english.empty()) {
      english = text();
    } else {
      EXPECT_NE(text(), english);
    }

    shop->HideNotification();  // the player closes it
    frames(120);
    EXPECT_FALSE(shown()) << "told once";
    engine->world().clear();
    engine.reset();
    fs::remove(fs::path(dir.path()) / aside);
  }
}

TEST_F(SaveNoticeTest, ASoundSavedGameIsNotTalkedAbout) {
  start();
  engine->store().setInt("CurrentIP", 5);
  frames();
  engine.reset();

  start();
  addMessageWindow();
  frames(60);
  EXPECT_EQ(engine->store().getInt("CurrentIP"), 5);
  EXPECT_FALSE(shown());
}

// The boot screen has no message window: what happened at start-up is told on the first screen
// that has one.
TEST_F(SaveNoticeTest, TheNoticeWaitsForAMessageWindow) {
  dir.write("player.db", unveil::test::damagedStoreBytes());
  start();
  ScreenObject& boot = engine->world().createObject("Boot");
  boot.add<SaveNotice>();
  frames(150);
  addMessageWindow();
  frames();
  EXPECT_TRUE(shown());
  EXPECT_NE(text().find(asideName()), std::string::npos) << text();
}

TEST_F(SaveNoticeTest, AFullDiskIsToldUntilClosedAndSavingAgainGoesByItself) {
  start();
  addMessageWindow();
  frames();
  disk.setFull(true);
  engine->store().setInt("CurrentIP", 7);
  frames(2);  // the first frame's save is refused; the next one tells
  EXPECT_TRUE(shown());
  EXPECT_EQ(text(), RichText::escape(term("SAVE_DISK_FULL_TEXT")));
  engine->advance(10);
  EXPECT_TRUE(shown()) << "bad news stays until the player closes it";

  disk.setFull(false);
  frames(2);
  EXPECT_EQ(text(), RichText::escape(term("SAVE_WORKS_AGAIN_TEXT")));
  engine->advance(3.9);
  EXPECT_TRUE(shown());
  engine->advance(0.3);
  EXPECT_FALSE(shown()) << "good news goes by itself";
  engine.reset();

  start();
  EXPECT_EQ(engine->store().getInt("CurrentIP"), 7) << "what the full disk refused was saved afterwards";
}

}  // namespace
}  // namespace unveil::game
