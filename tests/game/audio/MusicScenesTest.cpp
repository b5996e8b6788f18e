#include <string>

#include "game/audio/AudioManager.hpp"
#include "game/menus/MenuScenesRig.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/sound/AudioSource.hpp"

namespace unveil::game {
namespace {

// The music of the shipped scene files, as the silent back end hears it.
class MusicScenesTest : public testing::MenuScenesTest {
 protected:
  AudioManager& music() {
    AudioManager* audio = AudioManager::Instance(engine->world());
    EXPECT_TRUE(audio);
    return *audio;
  }
  static std::string clipOf(const AudioSource& s) { return s.clip() ? s.clip()->path() : "none"; }
  bool anyLoopPlayed() {
    for (const PlayRecord& played : engine->audio().takePlayed())
      if (played.loop) return true;
    return false;
  }
};

// The game scene as the first scene of a run: its start-up asks for the game loop and for the
// sinking under play, but without a menu before it there is no background source to change.
TEST_F(MusicScenesTest, TheGameSceneAsTheFirstSceneHasNoMusic) {
  open("GameScene");
  wait(3);
  AudioManager& audio = music();
  EXPECT_TRUE(audio.initialized);
  EXPECT_TRUE(audio.SFXAudioSrc);
  EXPECT_FALSE(audio.BGAudioSrc);
  EXPECT_FALSE(audio.object().findChild("BGAudioSrc"));
  EXPECT_FALSE(anyLoopPlayed());
  for (const char* hook : {"ReachedMenu", "JoinedQueue", "LeftQueue", "JoinedAGame", "GameStarted"}) {
    EXPECT_EQ(call(std::string("AudioManager.") + hook), "") << hook;
  }
  wait(1.1);
  EXPECT_FALSE(audio.BGAudioSrc);
  EXPECT_FALSE(anyLoopPlayed());
}

// The line as a player reaches it: the main menu starts the music, the game scene swaps it to
// the game loop and lets it sink under play.
TEST_F(MusicScenesTest, TheGameSceneAfterTheMainMenuPlaysTheGameLoop) {
  open("MainMenu");
  wait(1.1);
  AudioManager& audio = music();
  ASSERT_TRUE(audio.BGAudioSrc);
  EXPECT_EQ(clipOf(*audio.BGAudioSrc), "Sound/" + std::to_string(audio.RandomMusicNum));
  EXPECT_NEAR(audio.BGAudioSrc->volume(), 0.5f, 0.001);
  open("GameScene");
  wait(1.1);
  ASSERT_TRUE(audio.BGAudioSrc);
  EXPECT_EQ(clipOf(*audio.BGAudioSrc), "Sound/GameLoop");
  EXPECT_TRUE(audio.BGAudioSrc->isPlaying());
  wait(1);
  EXPECT_NEAR(audio.BGAudioSrc->volume(), 0.2f, 0.001);
}

}  // namespace
}  // namespace unveil::game
