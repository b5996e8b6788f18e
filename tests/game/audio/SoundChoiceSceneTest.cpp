/*
 * Runs the shipped single-screen scene and checks that the stored sound choice reaches all that is
 * heard there, including sources the sound button is not wired to. Starts are read through heard,
 * sounds still running through anyVoiceHeard. A silenced sound is still started and recorded, so
 * the tests look at its level and not at whether it was played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameRigs.hpp"
#include "game/audio/SoundButton.hpp"
#include "game/menus/VxShop.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

// The sound choice on the shipped single-screen scene: every sound the game makes, from the
// music of the first frame to the shop's hops and sources made later, follows it.
class SoundChoiceSceneTest : public ::testing::Test {
 protected:
  // These values go into the store before load, so the scene finds them when it starts; a test
  // adds its own sound choice in the same gap.
  SoundChoiceSceneTest() : engine(testing::shippedSingleScreenEngine()) {
    store().setInt("isOnBoarding", 1);
    store().setInt("CurrentIP", 100);
  }
  // Empties the world while the engine, with its store and audio device, still exists; the engine
  // member is destroyed after this body.
  ~SoundChoiceSceneTest() override { engine->world().clear(); }

  PlayerStore& store() { return engine->store(); }
  AudioDevice& audio() { return engine->audio(); }
  void load() {
    engine->world().loadScene("SingleScreen");
    engine->runFrames(1);
  }
  // What each sound started since the last ask was heard at, by clip.
  std::string heard() {
    // Gives the clip, then 1 if it was audible or 0 if not, then a space: "Later=0 ". Asking
    // empties the record.
    std::string out;
    for (const PlayRecord& p : audio().takePlayed()) out += p.clip + "=" + std::to_string(p.heard > 0) + " ";
    return out;
  }
  // Looks at the voices playing now, which catches music that started before the last call to
  // heard.
  bool anyVoiceHeard() {
    for (const VoiceInfo& v : audio().voices())
      if (v.level > 0) return true;
    return false;
  }
  SoundButton& soundButton() { return *engine->world().findComponent<SoundButton>(true); }

  std::unique_ptr<Engine> engine;
};

TEST_F(SoundChoiceSceneTest, SoundOffSilencesTheMusicFromItsFirstSampleAndTheShopsSounds) {
  store().setInt("SoundSettings", 1);
  load();
  EXPECT_EQ(heard(), "Sound/MainSong=0 ");
  EXPECT_FALSE(anyVoiceHeard());

  VxShop* shop = engine->world().findComponent<VxShop>(true);
  ASSERT_NE(shop, nullptr);
  engine->world().findPath("ShopCanvas", true)->setActive(true);
  engine->runFrames(1);
  shop->UnlockRandom(*engine->world().findPath("Group_0", true));
  // Leaves time for the sounds that follow the unlock, not just the first one.
  engine->advance(2);
  const std::string shopSounds = heard();
  // Without this check an unlock that played nothing would pass, as an empty record holds no "=1"
  // either.
  EXPECT_NE(shopSounds.find("=0"), std::string::npos) << "the unlock played its sounds";
  EXPECT_EQ(shopSounds.find("=1"), std::string::npos) << shopSounds;
  EXPECT_FALSE(anyVoiceHeard());
}

TEST_F(SoundChoiceSceneTest, TheChoiceAppliesToSourcesCreatedLaterAndCanBeUndone) {
  load();
  // Drops the start of the music, so the exact comparisons below see what came after it.
  heard();
  AudioSource& later = engine->world().createObject("Later").add<AudioSource>();
  const auto clip = AudioClip::silent("Later", 5);
  soundButton().ButtonClick();
  EXPECT_EQ(store().getInt("SoundSettings"), 1);
  EXPECT_FALSE(anyVoiceHeard()) << "the music is silenced";
  later.playOneShot(clip);
  EXPECT_EQ(heard(), "Later=0 ");

  soundButton().ButtonClick();
  EXPECT_EQ(store().getInt("SoundSettings"), 0);
  EXPECT_TRUE(anyVoiceHeard());
  later.playOneShot(clip);
  // The music is missing from this record although it is audible again: it went on silently and
  // was not restarted.
  EXPECT_EQ(heard(), "Later=1 ");
}

}  // namespace
}  // namespace unveil::game
