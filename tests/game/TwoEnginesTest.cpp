#include <gtest/gtest.h>

#include <memory>

#include "game/audio/SoundBase.hpp"
#include "game/data/TestFiles.hpp"
#include "game/menus/IconSelector.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"

namespace unveil::game {
namespace {

// Two games in one process (a second engine, as a tool or a test may run) play apart: neither
// the one sound controller a game keeps nor a value every icon selector shares crosses over.
TEST(TwoEnginesTest, ShareNeitherASingleInstanceSlotNorAClassWideValue) {
  testing::ResourceDir dirA;
  testing::ResourceDir dirB;
  auto a = std::make_unique<Engine>(dirA.engineConfig());
  auto b = std::make_unique<Engine>(dirB.engineConfig());

  // The first sound controller of a game keeps its slot, and a later one removes itself: the
  // second game's first one is its own first, not a later one of the first game.
  SoundBase& soundA = a->world().createObject("SoundBase").add<SoundBase>();
  SoundBase& soundB = b->world().createObject("SoundBase").add<SoundBase>();
  a->frame(1.0 / 60);
  b->frame(1.0 / 60);
  EXPECT_EQ(SoundBase::instance(a->world()).get(), &soundA);
  EXPECT_EQ(SoundBase::instance(b->world()).get(), &soundB);
  EXPECT_NE(b->world().find("SoundBase", true), nullptr) << "the second game's sound controller was removed";

  // The icon picked in one game is not the other's.
  ScreenObject& buttonA = a->world().createObject("7");
  IconSelector& pickerA = a->world().createObject("Icons").add<IconSelector>();
  IconSelector& pickerB = b->world().createObject("Icons").add<IconSelector>();
  pickerA.OnClicked(&buttonA);
  EXPECT_EQ(IconSelector::shared(a->world()).SelectedIcon, 7);
  EXPECT_EQ(IconSelector::shared(b->world()).SelectedIcon, 0);
  EXPECT_EQ(&pickerB.shared(), &IconSelector::shared(b->world()));

  // Each game's slot goes with its own game.
  b.reset();
  EXPECT_EQ(SoundBase::instance(a->world()).get(), &soundA);
}

}  // namespace
}  // namespace unveil::game
