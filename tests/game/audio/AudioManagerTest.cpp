/*
 * Drives the background music and the effects source through a silent audio back end and checks
 * the clip, volume and mute they end up with. A test enters a scene through startIn, calls the
 * manager's operations, then steps game time with advance so the fades can run before it reads the
 * sources. The first scene decides what exists: the main menu gives a background and an effects
 * source, the game scene just the effects one. Started sounds are read with takePlayed, which
 * empties the list, so a call whose result is dropped clears away earlier starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/AudioManager.hpp"
#include "game/audio/ButtonClickSound.hpp"
#include "game/data/TestFiles.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Button.hpp"

namespace unveil::game {
namespace {

// The music as the silent back end hears it: each source's clip, volume and mute.
class AudioManagerTest : public testing::GameTest {
 protected:
  // Both scenes are built empty, so the sources the tests find come from the audio code and not
  // from scene content.
  AudioManagerTest() {
    for (const char* scene : {"MainMenu", "GameScene"}) world().registerScene(scene, [](World&) {});
  }
  // Initialize is called by hand after the first frame; a repeated call changes nothing, as the
  // test with twenty of them shows. The instance is dereferenced unchecked, so it has to exist
  // once that frame has run.
  AudioManager& startIn(const char* scene) {
    world().loadScene(scene);
    frames(1);
    AudioManager* audio = AudioManager::Instance(world());
    audio->Initialize();
    return *audio;
  }
  static std::string clipOf(const AudioSource& s) { return s.clip() ? s.clip()->path() : "none"; }
};

TEST_F(AudioManagerTest, TheMenuStartsOnTheMainSongAndSwapsToTheRunsMenuLoop) {
  AudioManager& audio = startIn("MainMenu");
  ASSERT_TRUE(audio.BGAudioSrc);
  AudioSource& music = *audio.BGAudioSrc;
  EXPECT_EQ(clipOf(music), "Sound/MainSong");
  EXPECT_TRUE(music.loop());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(music.volume(), 0.8f);
  // The number is one of 0 to 6 and names the menu loop of this run: 3 would give "Sound/3".
  EXPECT_GE(audio.RandomMusicNum, 0);
  EXPECT_LT(audio.RandomMusicNum, 7);
  const std::string loop = "Sound/" + std::to_string(audio.RandomMusicNum);

  // The swap takes two halves of half a second each: the old clip fades out, then the new one
  // rises to 0.5. The checks sit on both sides of the turn: at 0.45 s still MainSong, at 0.55 s
  // the loop, at 1.0 s full volume.
  audio.ReachedMenu();
  advance(0.45);
  EXPECT_LT(music.volume(), 0.05f) << "down within half a second";
  EXPECT_EQ(clipOf(music), "Sound/MainSong");
  advance(0.1);
  EXPECT_EQ(clipOf(music), loop);
  advance(0.45);
  EXPECT_NEAR(music.volume(), 0.5f, 0.001);
  EXPECT_TRUE(music.isPlaying());

  // Back from a game on the menu loop: only the volume moves, the loop goes on.
  music.setVolume(0.2f);
  // Drops the starts recorded so far, so the empty list below proves that the loop was not started
  // again.
  engine->audio().takePlayed();
  audio.ReachedMenu();
  advance(0.55);
  EXPECT_NEAR(music.volume(), 0.5f, 0.001);
  EXPECT_TRUE(engine->audio().takePlayed().empty()) << "the loop did not restart";
}

TEST_F(AudioManagerTest, AGameMovesToTheGameLoopAndSinksUnderPlay) {
  AudioManager& audio = startIn("MainMenu");
  audio.JoinedAGame();
  // A change of clip needs both half-second fades, hence 1.05 s. GameStarted keeps the clip and
  // just lowers the volume, so 0.55 s is enough there.
  advance(1.05);
  EXPECT_EQ(clipOf(*audio.BGAudioSrc), "Sound/GameLoop");
  EXPECT_NEAR(audio.BGAudioSrc->volume(), 0.5f, 0.001);
  audio.GameStarted();
  advance(0.55);
  EXPECT_EQ(clipOf(*audio.BGAudioSrc), "Sound/GameLoop");
  EXPECT_NEAR(audio.BGAudioSrc->volume(), 0.2f, 0.001);
  audio.JoinedQueue();
  advance(1.05);
  EXPECT_EQ(clipOf(*audio.BGAudioSrc), "Sound/QueueLoop");
  // Leaving the queue goes back to the loop chosen at the start of the run; no new number is
  // drawn.
  audio.LeftQueue();
  advance(1.05);
  EXPECT_EQ(clipOf(*audio.BGAudioSrc), "Sound/" + std::to_string(audio.RandomMusicNum));
}

// Started outside the two menu scenes there is no background source, and none is made later:
// every operation on the background music does nothing.
TEST_F(AudioManagerTest, TheGameSceneOnItsOwnHasNoMusicAndTheBackgroundOperationsDoNothing) {
  AudioManager& audio = startIn("GameScene");
  EXPECT_FALSE(audio.BGAudioSrc) << "only the effects source";
  ASSERT_TRUE(audio.SFXAudioSrc);
  EXPECT_FLOAT_EQ(audio.SFXAudioSrc->volume(), 0.2f);
  engine->audio().takePlayed();
  audio.JoinedAGame();
  audio.GameStarted();
  audio.ReachedMenu();
  audio.JoinedQueue();
  audio.LeftQueue();
  audio.DesktopAdWillPlay();
  audio.DesktopAdFinished();
  // As long as a full change of clip takes, so a source or a start that came late from one of the
  // calls above would show up below.
  advance(1.05);
  EXPECT_FALSE(audio.BGAudioSrc);
  EXPECT_EQ(audio.object().getAllInChildren<AudioSource>(true).size(), 1u);
  EXPECT_TRUE(engine->audio().takePlayed().empty()) << "nothing was played";
}

TEST_F(AudioManagerTest, TheStoredSoundChoiceMutesBothSourcesAndAdvertsLeaveItAsItIs) {
  // The choice has to be stored before startIn, because the sources are expected to be muted as
  // soon as they are set up. 1 stands for sound off, 0 for sound on.
  engine->store().setInt("SoundSettings", 1);
  AudioManager& audio = startIn("MainMenu");
  EXPECT_TRUE(audio.BGAudioSrc->mute());
  EXPECT_TRUE(audio.SFXAudioSrc->mute());
  audio.DesktopAdFinished();
  EXPECT_TRUE(audio.BGAudioSrc->mute());

  // The end of an advert goes by the stored choice and not by the mute before the advert: with 1
  // stored the sources stayed muted above, with 0 they come back.
  engine->store().setInt("SoundSettings", 0);
  audio.DesktopAdFinished();
  EXPECT_FALSE(audio.BGAudioSrc->mute());
  audio.DesktopAdWillPlay();
  EXPECT_TRUE(audio.BGAudioSrc->mute());
  EXPECT_TRUE(audio.SFXAudioSrc->mute());
  audio.DesktopAdFinished();
  EXPECT_FALSE(audio.SFXAudioSrc->mute());
}

TEST_F(AudioManagerTest, ASecondInitializeKeepsTheRunsLoopAndSources) {
  AudioManager& audio = startIn("MainMenu");
  const int loop = audio.RandomMusicNum;
  AudioSource* music = audio.BGAudioSrc.get();
  for (int i = 0; i < 20; ++i) audio.Initialize();
  EXPECT_EQ(audio.RandomMusicNum, loop);
  EXPECT_EQ(audio.BGAudioSrc.get(), music);
  // Had the twenty extra calls each added a background and an effects source, there would be 42
  // here.
  EXPECT_EQ(audio.object().getAllInChildren<AudioSource>(true).size(), 2u);
}

TEST_F(AudioManagerTest, AnEffectIsHeardOnTheEffectsSourceAndLogged) {
  AudioManager& audio = startIn("GameScene");
  engine->audio().takePlayed();
  // Discards the messages logged so far, so that the comparison below sees just the one from
  // PlayEffect.
  logTexts();
  audio.PlayEffect(AudioClip::silent("Sound/Effects/Unlock", 0.3));
  const auto played = engine->audio().takePlayed();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "Sound/Effects/Unlock");
  EXPECT_TRUE(played[0].oneShot);
  EXPECT_FLOAT_EQ(played[0].volume, 0.2f);
  EXPECT_EQ(logTexts(), std::vector<std::string>{"Play Effect"});

  engine->store().setInt("SoundSettings", 1);
  audio.DesktopAdWillPlay();  // no change: the sound is off already
  audio.SFXAudioSrc->setMute(true);
  audio.PlayEffect(AudioClip::silent("Sound/Effects/Unlock", 0.3));
  // A muted source still hands the effect to the device, which records it with the muted flag;
  // at(0) would throw if the play had been dropped.
  EXPECT_TRUE(engine->audio().takePlayed().at(0).muted);
}

TEST_F(AudioManagerTest, AButtonWithAClickSoundSendsItsClipOnEveryPress) {
  AudioManager& audio = startIn("GameScene");
  ScreenObject& o = world().createObject("Button");
  o.add<Button>();
  ButtonClickSound& click = o.add<ButtonClickSound>();
  click.sound = AudioClip::silent("Sound/Effects/ButtonClick", 0.1);
  ScreenObject& silent = world().createObject("Silent");
  silent.add<Button>();
  silent.add<ButtonClickSound>();
  frames(1);
  engine->audio().takePlayed();
  o.get<Button>()->click();
  o.get<Button>()->click();
  // This button's sound was left unset, so three presses give two plays.
  silent.get<Button>()->click();
  const auto played = engine->audio().takePlayed();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1].clip, "Sound/Effects/ButtonClick");
  EXPECT_EQ(&audio, AudioManager::Instance(world()));
}

}  // namespace
}  // namespace unveil::game
