#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Graphic.hpp"

namespace unveil {

class Picture;

// A small flame: soft particles rise from the bottom of the object's rectangle, drift, grow
// and fade from `startColor` to `endColor`, drawn additively. Runs on the game clock;
// particle spawning draws from the engine's random source, so a seeded run repeats exactly.
class ParticlePlayer : public Graphic {
  UNVEIL_COMPONENT(ParticlePlayer)

 public:
  ParticlePlayer() : Graphic(false) { setPace(Pace::OnChange); }  // asks for frames while a particle lives
  ParticlePlayer(const ParticlePlayer& other);

  bool autoLoop() const { return autoLoop_; }  // plays on start and keeps emitting
  void setAutoLoop(bool loop) { autoLoop_ = loop; }
  bool running() const { return running_; }
  void play();
  // Stops emitting; particles in flight finish their life.
  void stop();
  void clear() { particles_.clear(); }

  int count() const { return count_; }  // particles alive at most
  void setCount(int count) { count_ = count > 0 ? count : 1; }
  float lifetime() const { return lifetime_; }
  void setLifetime(float seconds) { lifetime_ = seconds > 0.01f ? seconds : 0.01f; }
  const Color& startColor() const { return color(); }
  void setStartColor(const Color& c) { setColor(c); }
  const Color& endColor() const { return endColor_; }
  void setEndColor(const Color& c) { endColor_ = c; }
  float particleSize() const { return size_; }  // design units at birth
  void setParticleSize(float size) { size_ = size; }
  // A picture for each particle instead of the built-in soft dot.
  void setPicture(std::shared_ptr<Picture> picture) { picture_ = std::move(picture); }
  size_t aliveCount() const { return particles_.size(); }

  void draw(DrawList& list, const WorldMap& map, float alpha) const override;

 protected:
  void onStart() override;
  void update() override;

 private:
  struct Particle {
    Vec2 at;  // 0..1 across the rectangle
    Vec2 velocity;
    float age = 0;
    float life = 1;
    float spin = 0;
  };
  void spawn();
  float randomFloat();
  const std::shared_ptr<Picture>& dot() const;

  bool autoLoop_ = true;
  bool running_ = false;
  int count_ = 24;
  float lifetime_ = 1.2f;
  Color endColor_{0.8f, 0.1f, 0.05f, 0};
  float size_ = 60;
  float spawnDebt_ = 0;
  std::shared_ptr<Picture> picture_;
  mutable std::shared_ptr<Picture> dot_;
  std::vector<Particle> particles_;
};

}  // namespace unveil
