#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/WorldState.hpp"

namespace unveil {

class Engine;
class Log;

using SceneBuilder = std::function<void(World&)>;

// The screen objects of the running scenes, their components, the scene list, the delayed
// routines and calls, and the tweens. The frame loop (Engine::frame) calls its steps in order.
// The world hands its components the services its host gave it (and the host itself, for the
// game's own code); it never calls into the host, so this layer needs nothing above it but the log.
class World {
 public:
  World(Engine& host, Log& log);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return *engine_; }
  Log& log() const { return *log_; }
  const Services& services() const { return services_; }
  void setServices(Services services) { services_ = services; }
  // The player asked for less motion: objects do not fly, swing or grow; what fades still fades.
  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool on) { reduceMotion_ = on; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  TweenManager& tweens() { return tweens_; }
  // The portrait design resolution every scene is laid out in, and the wide one a window wider
  // than tall shows instead (objects with a wide placement take it there).
  static constexpr Vec2 kDesignSize{1080, 1920};
  static constexpr Vec2 kWideDesignSize{1920, 1080};
  Vec2 screenSize() const { return wide_ ? kWideDesignSize : kDesignSize; }
  bool wide() const { return wide_; }
  // Lays every object out for the portrait or the wide screen; objects made later take the
  // layout there is when they get a wide placement.
  void setWide(bool wide);
  // The screen size a window of this many pixels shows: wide when it is wider than tall.
  static bool isWideWindow(int width, int height) { return width > height; }

  // A new root object of the current scene (or a child of `parent`).
  ScreenObject& createObject(std::string name, ScreenObject* parent = nullptr);
  std::vector<ScreenObject*> roots() const;

  ScreenObject* find(std::string_view name, bool includeHidden = false) const;
  std::vector<ScreenObject*> findAll(std::string_view name, bool includeHidden = true) const;
  // Names joined by '/', the first a root's name or the name of any object.
  ScreenObject* findPath(std::string_view path, bool includeHidden = true) const;
  template <class T>
  T* findComponent(bool includeHidden = false) const;
  template <class T>
  std::vector<T*> findComponents(bool includeHidden = false) const;
  std::vector<Component*> findComponentsByType(std::string_view typeName, bool includeHidden = true) const;
  void forEachObject(const std::function<void(ScreenObject&)>& visit) const;

  // Scenes in build-list order: the first registered is index 0, the boot scene.
  void registerScene(std::string name, SceneBuilder builder);
  const std::vector<std::string>& buildList() const { return sceneNames_; }
  int sceneIndex(std::string_view name) const;
  // The load happens at the start of the next frame; returns false for an unknown scene.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  const std::string& activeScene() const { return activeScene_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  // The scene the next applyPendingSceneLoad builds; empty when none is asked for.
  const std::string& pendingScene() const { return pendingScene_; }

  // Frame steps, in the order the frame loop calls them.
  void applyPendingSceneLoad();
  void startPending();
  void runUpdate();
  void runRoutines();
  void runLateUpdate();
  void runTweens() { changed_ = tweens_.step(clock_) || changed_; }
  void flushDestroyed();

  // Sleeping between frames. A frame begins with beginFrame (after the clock moved); once it
  // ended, nextFrameDue says when, on the real clock, the world needs its next one:
  // `clock().realTime` for the next frame at the target rate (something moved in this one: a
  // start, a routine's step, a delayed call, a tween, a component paced every frame), the
  // earliest deadline it knows of (a routine's wait, a delayed call, a tween's delay, a frame a
  // component asked for), or infinity: nothing happens until the next input.
  void beginFrame();
  double nextFrameDue() const;
  // A frame no later than `seconds` from now, on the game clock or the real clock.
  void requestFrameIn(double seconds, bool realtime);
  // Something changed in this frame outside the world's own steps (an input, a store write).
  void noteChange() { changed_ = true; }
  bool hasPendingDestruction() const { return destructionPending_; }

  RoutineId startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutinesOf(const Component& owner);
  bool isRoutineRunning(RoutineId id) const;
  void invoke(Component& owner, std::string name, double delay, std::function<void()> call);
  void cancelInvoke(const Component& owner, std::string_view name);
  bool isInvoking(const Component& owner, std::string_view name) const;
  void cancelInvokesOf(const Component& owner);

  // Destroys everything now (engine shutdown).
  void clear();

  // Classes whose single instance is found or created on use, and that have begun quitting
  // (one of their components was destroyed): none is handed out again in this world.
  bool instanceQuitting(std::string_view typeName) const;
  void markInstanceQuitting(std::string_view typeName);

  // What the game keeps for the whole run of this world, one value of each type T, made (as
  // T{}) on first use: a class's single-instance slot and its class-wide fields live here. It
  // survives scene loads, and a second world (a second engine in the process) has its own.
  template <class T>
  T& state() {
    return worldState<T>(*this);
  }

 private:
  bool reduceMotion_ = false;
  friend class ScreenObject;
  friend class Component;
  friend void* detail::worldStateEntry(World& world, std::type_index type, std::shared_ptr<void> (*make)());

  void registerComponent(Component& c);
  void unregisterComponent(Component& c);
  void markDestroyPending() { destructionPending_ = true; }
  void destroyNow(ScreenObject& object);
  template <class Fn>
  void forEachComponentInOrder(bool Component::*wants, Fn fn);

  struct RoutineEntry {
    RoutineId id;
    Component* owner;
    Routine routine;
    bool cancelled = false;
  };
  struct InvokeEntry {
    Component* owner;
    std::string name;
    double due;
    std::function<void()> call;
    bool cancelled = false;
  };

  Engine* engine_;
  Log* log_;
  std::mutex statesLock_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
  Services services_;
  Clock clock_;
  TweenManager tweens_;
  std::vector<std::unique_ptr<ScreenObject>> roots_;
  std::vector<Component*> components_;  // in execution order; nulls removed at frame end
  std::vector<Component*> newComponents_;
  std::vector<Component*> unstarted_;
  // A component can only become ready to start by being enabled in the world (or added): until
  // one is, the unstarted ones (often thousands, under hidden panels) are not looked at again.
  bool startCheckDue_ = false;
  bool componentsHaveGaps_ = false;
  uint64_t nextSequence_ = 1;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineEntry* runningRoutine_ = nullptr;
  RoutineId nextRoutineId_ = 1;
  std::vector<InvokeEntry> invokes_;
  std::vector<std::string> sceneNames_;
  std::vector<SceneBuilder> sceneBuilders_;
  std::string activeScene_;
  std::string pendingScene_;
  bool destructionPending_ = false;
  bool changed_ = true;                  // something moved in this frame: the next one is due
  double requestedFrame_ = kNoFrameDue;  // the earliest frame a component asked for, real clock
  static constexpr double kNoFrameDue = std::numeric_limits<double>::infinity();
  bool wide_ = false;
  std::vector<std::string> quittingInstances_;
};

template <class T>
T* World::findComponent(bool includeHidden) const {
  for (const auto& r : roots_) {
    if (T* t = r->getInChildren<T>(includeHidden)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeHidden) const {
  std::vector<T*> out;
  for (const auto& r : roots_) {
    auto more = r->getAllInChildren<T>(includeHidden);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace unveil
