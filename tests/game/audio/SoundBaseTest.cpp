/*
 * Checks the sound player: its clips, its volume check, its single instance per world and its
 * set-up from scene values. Tests assign short silent clips to its fields, call a play method and
 * compare the clip paths that the audio device recorded. Both played and logTexts empty what they
 * return, so a bare call to either before an action sets a fresh start for the next comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/audio/SoundBase.hpp"
#include "game/data/TestFiles.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {
namespace {

class SoundBaseTest : public testing::GameTest {
 protected:
  // The AudioSource goes on before the SoundBase, which takes the source it finds on its object as
  // soon as it is added. In the other order it would make one of its own, as the test of the bare
  // player shows.
  SoundBase& addPlayer(const std::string& name) {
    ScreenObject& o = world().createObject(name);
    o.add<AudioSource>();
    return o.add<SoundBase>();
  }
  static SoundBase::Clip clip(const std::string& path) { return AudioClip::silent(path, 0.2); }
  // One entry for each recorded start, in order, with " once" after the path of a one-shot: "win
  // once". A looping or plain start would lack the suffix and fail the comparisons.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& p : engine->audio().takePlayed()) out.push_back(p.clip + (p.oneShot ? " once" : ""));
    return out;
  }
};

TEST_F(SoundBaseTest, EachPlayerPlaysItsClipOnceOnTheOwnSource) {
  SoundBase& sounds = addPlayer("SoundBase");
  sounds.unlockSound = clip("unlock");
  sounds.TypingSound = clip("typing");
  sounds.button_locked = clip("locked");
  sounds.WinSound = clip("win");
  // Set so that a mix-up shows: if PlayTypingSound took this field instead of TypingSound, the
  // record would read "type-unused once".
  sounds.TypeSound = clip("type-unused");
  ASSERT_EQ(sounds.source.get(), sounds.object().get<AudioSource>());
  played();
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { sounds.PlayUnlockSound(); }, "unlock once"},
      {[&] { sounds.PlayTypingSound(); }, "typing once"},
      {[&] { sounds.PlaybuttonLocked(); }, "locked once"},
      {[&] { sounds.PlayWinSound(); }, "win once"},
  };
  // The record is emptied on every pass, so a method that played two clips, or another method's
  // clip, fails at its own case.
  for (const auto& [play, expected] : cases) {
    play();
    EXPECT_EQ(played(), std::vector<std::string>{expected});
  }
  sounds.WinSound = nullptr;
  sounds.PlayWinSound();
  EXPECT_TRUE(played().empty()) << "a missing clip plays nothing";
}

TEST_F(SoundBaseTest, SoundPlayChecksTheClipAndTheMasterVolume) {
  SoundBase& sounds = addPlayer("SoundBase");
  played();
  logTexts();
  sounds.SoundPlay(nullptr);
  // The message is compared letter for letter, so a change of its wording in SoundPlay has to be
  // made here too.
  EXPECT_EQ(logTexts(), std::vector<std::string>{"Please Put an audio cllip"});
  sounds.SoundPlay(clip("double"));
  EXPECT_EQ(played(), std::vector<std::string>{"double once"});
  // At master volume 0 SoundPlay stops before the source and leaves no record. A muted source
  // differs: its play is recorded, with the muted flag set.
  engine->audio().setMasterVolume(0);
  sounds.SoundPlay(clip("double"));
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(logTexts(), std::vector<std::string>{"Sound Disabled"});
}

TEST_F(SoundBaseTest, TheFirstPlayerWinsAndBothOutliveTheScene) {
  world().registerScene("A", [](World&) {});
  world().registerScene("B", [](World&) {});
  // Scene A is loaded first so that the players are made inside a scene which loading B then
  // replaces. An ordinary object of A would be gone after that.
  world().loadScene("A");
  frames(1);
  SoundBase& first = addPlayer("First");
  addPlayer("Second");
  // The second player finds the slot taken and removes its whole object, which is why the lookup
  // by name comes back null after this frame.
  frames(1);
  EXPECT_EQ(SoundBase::instance(engine->world()).get(), &first);
  EXPECT_EQ(world().find("Second", true), nullptr);
  world().loadScene("B");
  frames(1);
  EXPECT_EQ(world().find("First"), &first.object());
  EXPECT_EQ(SoundBase::instance(engine->world()).get(), &first);
}

TEST_F(SoundBaseTest, APlayerWithoutSourceGetsOne) {
  SoundBase& sounds = world().createObject("Bare").add<SoundBase>();
  // The source is there right after the add, before a frame has run, so a play method can be
  // called at once.
  ASSERT_TRUE(sounds.source);
  sounds.WinSound = clip("win");
  played();
  sounds.PlayWinSound();
  EXPECT_EQ(played(), std::vector<std::string>{"win once"});
}

TEST_F(SoundBaseTest, TheShippedClipsLoadFromTheSceneValues) {
  const std::string text =
      "[[object]]\npath = \"SoundBase\"\nAudioSource = {}\n"
      "SoundBase = { WinSound = \"Sound/Effects/Win\", loseSound = [\"Sound/Effects/Lose\", \"\"] }\n";
  std::vector<std::string> errors;
  auto scene = parseSceneFile(text, "scenes/Test.toml", engine->components(), errors);
  ASSERT_TRUE(scene.has_value()) << (errors.empty() ? "" : errors.front());
  engine->scenes().instantiate(*scene, world());
  SoundBase& sounds = *world().find("SoundBase")->get<SoundBase>();
  // Reading and building the scene are tested on every machine; the checks from here on need clips
  // that were really decoded.
  if (!engine->audio().canDecode()) GTEST_SKIP() << "no decoder for the shipped clips here";
  ASSERT_NE(sounds.WinSound, nullptr);
  EXPECT_EQ(sounds.WinSound->path(), "Sound/Effects/Win");
  // The list keeps one place per entry of the scene value, so the null second clip does not
  // shorten it and indexes still match the scene.
  ASSERT_EQ(sounds.loseSound.size(), 2u);
  EXPECT_NE(sounds.loseSound[0], nullptr);
  EXPECT_EQ(sounds.loseSound[1], nullptr);
  EXPECT_EQ(sounds.TypingSound, nullptr) << "a clip the scene does not name stays empty";
}

// The announcer of the game scene plays here, on screens that have no sound button of their own.
TEST_F(SoundBaseTest, TheStoredSoundChoiceMutesTheEffectsFromTheStart) {
  // Stored before the player exists, because the test is about a player that finds the choice
  // already made, with no sound button to apply it.
  engine->store().setInt("SoundSettings", 1);
  SoundBase& sounds = addPlayer("SoundBase");
  frames(1);
  sounds.SoundPlay(clip("double"));
  const auto played = engine->audio().takePlayed();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_TRUE(played[0].muted);
}

}  // namespace
}  // namespace unveil::game
