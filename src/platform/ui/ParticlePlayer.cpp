/*
 * Simulates and draws a stream of short-lived glowing dots that climb through the object's
 * rectangle. Each update ages and moves the live particles, removes the expired ones, then spawns
 * new ones from a fractional debt that builds up with game time. Positions and velocities are kept
 * in fractions of the rectangle, so draw() can map them through whatever size and scale the object
 * has at that moment. Colour, size, fade and turn are not stored but worked out in draw() from age
 * over life.
 */
#include "platform/ui/ParticlePlayer.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/UiDeclarations.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/resources/Picture.hpp"

namespace unveil {

namespace {

// A white dot whose alpha falls off smoothly to the edge: additive dots of it read as glow.
std::shared_ptr<Picture> makeSoftDot() {
  constexpr int kSize = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < kSize; ++y) {
    // Rows are stepped in bytes by the surface's pitch, which may be larger than the width times
    // four.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres map to -1..1 across the picture. Corners lie farther than 1 from the middle,
      // so the distance is capped and their alpha is 0; halfway out, alpha is 0.5 * 0.5 = 0.25,
      // stored as 64.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      const float a = (1 - d) * (1 - d);
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(std::lround(a * 255)));
    }
  }
  return Picture::fromSurface("", s);
}

}  // namespace

// Copies the settings and shares the pictures, but not the running state, the spawn debt or the
// live particles: a copy begins empty.
ParticlePlayer::ParticlePlayer(const ParticlePlayer& other)
    : Graphic(other),
      autoLoop_(other.autoLoop_),
      count_(other.count_),
      lifetime_(other.lifetime_),
      endColor_(other.endColor_),
      size_(other.size_),
      picture_(other.picture_),
      dot_(other.dot_) {}

void ParticlePlayer::play() { running_ = true; }

void ParticlePlayer::stop() { running_ = false; }

void ParticlePlayer::onStart() {
  if (autoLoop_) play();
}

float ParticlePlayer::randomFloat() { return services().random().value(); }

void ParticlePlayer::spawn() {
  Particle p;
  p.at = {0.5f + (randomFloat() - 0.5f) * 0.5f, 0.95f};
  // Life must be set before the velocity, which is divided by it so that the distance climbed does
  // not depend on how long the particle lives.
  p.life = lifetime_ * (0.6f + 0.4f * randomFloat());
  // Rise most of the rectangle's height over a life, swaying a little sideways.
  p.velocity = {(randomFloat() - 0.5f) * 0.2f / p.life, -(0.55f + 0.35f * randomFloat()) / p.life};
  // The whole turn reached at the end of life, not a speed: draw() multiplies it by the share of
  // life spent.
  p.spin = (randomFloat() - 0.5f) * 90;
  particles_.push_back(p);
}

void ParticlePlayer::update() {
  const auto dt = static_cast<float>(object().world().clock().deltaTime);
  if (dt <= 0) return;
  // The pull towards the middle is capped at 1, so a long frame brings a particle to the centre
  // line at most, not past it.
  for (Particle& p : particles_) {
    p.age += dt;
    p.at += p.velocity * dt;
    // Flames narrow as they rise.
    p.at.x += (0.5f - p.at.x) * std::min(1.0f, dt * 1.5f);
  }
  // Expired particles go before spawning, so their places under the count limit are free in the
  // same frame.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (running_ || !particles_.empty()) requestFrame();
  if (!running_) {
    spawnDebt_ = 0;
    return;
  }
  // With the defaults, 24 / 1.2 gives 20 particles a second; a frame of 0.025 s adds half a
  // particle, so one appears every second frame. setLifetime() keeps the divisor at 0.01 or more.
  spawnDebt_ += dt * static_cast<float>(count_) / lifetime_;
  while (spawnDebt_ >= 1 && particles_.size() < static_cast<size_t>(count_)) {
    spawn();
    spawnDebt_ -= 1;
  }
  // Debt left over when the count limit stops the loop is cut to one particle, so a long frame is
  // not followed by a burst.
  spawnDebt_ = std::min(spawnDebt_, 1.0f);
}

// Made on first use and then kept; stays null if the surface could not be created, and draw() then
// falls back to plain squares.
const std::shared_ptr<Picture>& ParticlePlayer::dot() const {
  if (!dot_) dot_ = makeSoftDot();
  return dot_;
}

void ParticlePlayer::draw(DrawList& list, const WorldMap& map, float alpha) const {
  if (particles_.empty()) return;
  const std::shared_ptr<Picture>& picture = picture_ ? picture_ : dot();
  const float scale = (map.scale.x + map.scale.y) / 2;
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    Color c = Color::lerp(color(), endColor_, t);
    // Fade in quickly, out slowly.
    c.a *= std::min(1.0f, t * 8) * alpha;
    // Skips particles too faint to see, including those just spawned, whose age of 0 gives alpha
    // 0.
    if (c.a <= 0.004f) continue;
    // Shrinks to 45% over a life: 60 at birth becomes 27 at the end, before scaling.
    const float size = size_ * (1.0f - 0.55f * t) * scale;
    const Vec2 centre = map.toWorld(p.at * map.size);
    const Rect r{centre.x - size / 2, centre.y - size / 2, size, size};
    if (picture)
      list.picture(r, picture, c, p.spin * t, {}, false, BlendMode::Additive);
    else
      list.fillRect(r, c, 0, BlendMode::Additive);
  }
}

// `startColor` is the graphic's colour; `picture` replaces the built-in soft dot.
void ParticlePlayer::declare(Declaration<ParticlePlayer>& d) {
  declareGraphic(d);
  d.property("autoLoop", &ParticlePlayer::setAutoLoop);
  d.property("count", &ParticlePlayer::setCount).range(1, 100000);
  d.property("lifetime", &ParticlePlayer::setLifetime).range(0.01, 3600);
  d.property("startColor", &ParticlePlayer::setStartColor);
  d.property("endColor", &ParticlePlayer::setEndColor);
  d.property("particleSize", &ParticlePlayer::setParticleSize).range(0, 100000);
  d.property("picture", &ParticlePlayer::setPicture);
}

UNVEIL_REGISTER_COMPONENT(ParticlePlayer)

}  // namespace unveil
