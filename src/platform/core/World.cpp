/*
 * Owns the tree of screen objects and runs the frame steps over their components, routines and
 * delayed calls. New components wait in side lists until startPending sorts them into execution
 * order and starts those that are active; the update walks then visit the started ones. Hooks may
 * add or remove things in the middle of a step, so the steps walk by index up to a size taken
 * beforehand, mark entries as cancelled or null, and compact the lists afterwards. Steps that do
 * something set changed_, from which nextFrameDue decides whether the next frame is due at once or
 * at the earliest known deadline.
 */
#include "platform/core/World.hpp"

#include <algorithm>
#include <exception>

#include "platform/log/Log.hpp"

namespace unveil {

namespace {
constexpr double kClockSlack = 1e-7;

}  // namespace

World::World(Engine& host, Log& log) : engine_(&host), log_(&log) {}

World::~World() { clear(); }

// The lock is held while make runs, so making a value must not ask the same world for another
// state: the mutex is not recursive. The returned pointer stays good when the map grows, since the
// map holds the value through a shared_ptr.
void* detail::worldStateEntry(World& world, std::type_index type, std::shared_ptr<void> (*make)()) {
  std::lock_guard<std::mutex> hold(world.statesLock_);
  std::shared_ptr<void>& held = world.states_[type];
  if (!held) held = make();
  return held.get();
}

// Roots go from the last to the first, and the list is read again each time, so a root created by
// a destroy hook is taken too. The component lists are emptied after that, because destruction
// still works on them.
void World::clear() {
  pendingScene_.clear();
  while (!roots_.empty()) destroyNow(*roots_.back());
  components_.clear();
  newComponents_.clear();
  unstarted_.clear();
  startCheckDue_ = false;
  routines_.clear();
  invokes_.clear();
}

bool World::instanceQuitting(std::string_view typeName) const {
  return std::find(quittingInstances_.begin(), quittingInstances_.end(), typeName) != quittingInstances_.end();
}

void World::markInstanceQuitting(std::string_view typeName) {
  if (!instanceQuitting(typeName)) quittingInstances_.emplace_back(typeName);
}

// The object lives on the heap under its parent or the root list, so the returned reference
// survives growth of either vector.
ScreenObject& World::createObject(std::string name, ScreenObject* parent) {
  auto object = std::make_unique<ScreenObject>(*this, std::move(name));
  ScreenObject& ref = *object;
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return ref;
}

std::vector<ScreenObject*> World::roots() const {
  std::vector<ScreenObject*> out;
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

// Visits parents before their children, hidden objects included. The walk iterates the live child
// lists, so visit must not add or remove objects; callers that destroy collect pointers first.
void World::forEachObject(const std::function<void(ScreenObject&)>& visit) const {
  std::function<void(ScreenObject&)> walk = [&](ScreenObject& o) {
    visit(o);
    for (auto& c : o.children_) walk(*c);
  };
  for (const auto& r : roots_) walk(*r);
}

void World::setWide(bool wide) {
  if (wide_ == wide) return;
  wide_ = wide;
  forEachObject([wide](ScreenObject& o) { o.applyLayout(wide); });
}

// Searches one root's whole subtree before the next root. Unless hidden objects are wanted, a
// hidden root rules out everything below it.
ScreenObject* World::find(std::string_view name, bool includeHidden) const {
  for (const auto& r : roots_) {
    if (!includeHidden && !r->activeSelf()) continue;
    if (r->name() == name) return r.get();
    if (ScreenObject* found = r->findDescendant(name, includeHidden)) return found;
  }
  return nullptr;
}

std::vector<ScreenObject*> World::findAll(std::string_view name, bool includeHidden) const {
  std::vector<ScreenObject*> out;
  forEachObject([&](ScreenObject& o) {
    if (o.name() == name && (includeHidden || o.activeInHierarchy())) out.push_back(&o);
  });
  return out;
}

ScreenObject* World::findPath(std::string_view path, bool includeHidden) const {
  // For "Panel/Title/Icon" the head is "Panel" and the rest "Title/Icon"; without a slash the
  // whole path is the head. A root with the head's name wins over a deeper object, and visibility
  // is checked on the object finally found.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  ScreenObject* start = nullptr;
  for (const auto& r : roots_) {
    if (r->name() == head) {
      start = r.get();
      break;
    }
  }
  if (!start) start = find(head, includeHidden);
  if (!start) return nullptr;
  ScreenObject* found = rest.empty() ? start : start->findPath(rest);
  if (found && !includeHidden && !found->activeInHierarchy()) return nullptr;
  return found;
}

std::vector<Component*> World::findComponentsByType(std::string_view typeName, bool includeHidden) const {
  std::vector<Component*> out;
  forEachObject([&](ScreenObject& o) {
    if (!includeHidden && !o.activeInHierarchy()) return;
    for (Component* c : o.components()) {
      if (typeName == c->typeName()) out.push_back(c);
    }
  });
  return out;
}

// ---- scenes ----

void World::registerScene(std::string name, SceneBuilder builder) {
  // The two vectors run in parallel: a scene's index in one is its index in the other, so they
  // must grow together.
  sceneNames_.push_back(std::move(name));
  sceneBuilders_.push_back(std::move(builder));
}

int World::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < sceneNames_.size(); ++i) {
    if (sceneNames_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool World::loadScene(std::string_view name) {
  if (sceneIndex(name) < 0) {
    log_->error("scene '" + std::string(name) + "' is not in the build list");
    return false;
  }
  // Just notes the name, so the caller's own objects stay alive until the load is applied. A
  // second request before then replaces the first.
  pendingScene_ = std::string(name);
  return true;
}

bool World::loadScene(int buildIndex) {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= sceneNames_.size()) {
    log_->error("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  pendingScene_ = sceneNames_[static_cast<size_t>(buildIndex)];
  return true;
}

void World::applyPendingSceneLoad() {
  if (pendingScene_.empty()) return;
  changed_ = true;
  // The request is taken and cleared before anything runs, so a loadScene call from a destroy hook
  // or the builder stays pending for the next time.
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  // Collected first because destroyNow removes roots from the list being read. Roots marked kept_
  // stay in place across the load.
  std::vector<ScreenObject*> leaving;
  for (auto& r : roots_) {
    if (!r->kept_) leaving.push_back(r.get());
  }
  for (ScreenObject* r : leaving) destroyNow(*r);
  flushDestroyed();
  // Set before the builder runs, so code called from it already sees the new scene's name. If the
  // builder throws, the name and whatever was built so far remain.
  activeScene_ = name;
  try {
    sceneBuilders_[static_cast<size_t>(sceneIndex(name))](*this);
  } catch (const std::exception& e) {
    log_->error("building scene " + name + " failed: " + e.what());
  }
}

// ---- components ----

void World::registerComponent(Component& c) {
  // The sequence number breaks ties between components of equal execution order. Each component
  // enters two lists: one to be placed in the update order, one to wait for its start.
  c.sequence_ = nextSequence_++;
  newComponents_.push_back(&c);
  unstarted_.push_back(&c);
  startCheckDue_ = true;
}

// The slot in components_ is nulled, not erased, because an update walk may be going over it by
// index; flushDestroyed closes the gaps later.
void World::unregisterComponent(Component& c) {
  for (auto& p : components_) {
    if (p == &c) {
      p = nullptr;
      componentsHaveGaps_ = true;
    }
  }
  std::erase(newComponents_, &c);
  std::erase(unstarted_, &c);
}

void World::startPending() {
  auto before = [](const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->sequence_ < b->sequence_;
  };
  if (!newComponents_.empty()) {
    for (Component* c : newComponents_) {
      // Inserts behind components of equal order: with orders 0, 0, 10 present, a new 0 lands at
      // index 2, so earlier registrations update first.
      components_.insert(std::upper_bound(components_.begin(), components_.end(), c,
                                          [&](const Component* a, const Component* b) { return b && before(a, b); }),
                         c);
    }
    newComponents_.clear();
  }
  if (!startCheckDue_) return;
  // Starts below may enable more components: those are looked at next frame.
  startCheckDue_ = false;
  // Works on a copy, since start hooks may change unstarted_. Components that are not active yet
  // stay in unstarted_ for a later check.
  std::vector<Component*> ready;
  for (Component* c : unstarted_) {
    if (c->isActiveAndEnabled()) ready.push_back(c);
  }
  if (ready.empty()) return;
  // unstarted_ is in order of registration, so the starts have to be sorted into execution order
  // here.
  std::stable_sort(ready.begin(), ready.end(), before);
  changed_ = true;
  for (Component* c : ready) {
    // An earlier start may have destroyed or hidden a later one.
    if (std::find(unstarted_.begin(), unstarted_.end(), c) == unstarted_.end() || !c->isActiveAndEnabled()) continue;
    std::erase(unstarted_, c);
    c->runStart();
  }
}

// Calls fn on started, active components whose flag `wants` is set. Each condition is tested just
// before the call, so a component disabled or destroyed by an earlier one is skipped.
template <class Fn>
void World::forEachComponentInOrder(bool Component::*wants, Fn fn) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->*wants && c->isActiveAndEnabled()) fn(*c);
  }
}

void World::runUpdate() {
  forEachComponentInOrder(&Component::updates_, [this](Component& c) {
    // Caught for each component, so one that throws a standard exception does not keep the others
    // from updating.
    try {
      c.update();
    } catch (const std::exception& e) {
      log_->error(std::string(c.typeName()) + ".update failed: " + e.what());
    }
    // The base hook turns itself off: only a class's own per-frame work animates.
    if (c.updates_ && c.pace_ == Component::Pace::EveryFrame) changed_ = true;
  });
}

void World::runLateUpdate() {
  forEachComponentInOrder(&Component::lateUpdates_, [this](Component& c) {
    try {
      c.lateUpdate();
    } catch (const std::exception& e) {
      log_->error(std::string(c.typeName()) + ".lateUpdate failed: " + e.what());
    }
    if (c.lateUpdates_ && c.pace_ == Component::Pace::EveryFrame) changed_ = true;
  });
}

// ---- sleeping between frames ----

void World::beginFrame() {
  changed_ = false;
  // A request is met by the first frame at or after its time.
  if (requestedFrame_ <= clock_.realTime + kClockSlack) requestedFrame_ = kNoFrameDue;
}

void World::requestFrameIn(double seconds, bool realtime) {
  // Written as a negated test so that NaN becomes 0 as well as negative values.
  if (!(seconds > 0)) seconds = 0;
  double at = clock_.realTime + seconds;
  if (!realtime) {
    // While game time stands still, a game-clock request would never come due, so it is dropped.
    // Otherwise 0.5 game seconds at time scale 0.25 become 2 real seconds.
    if (!(clock_.timeScale > 0)) return;
    at = clock_.realTime + seconds / clock_.timeScale;
  }
  requestedFrame_ = std::min(requestedFrame_, at);
}

double World::nextFrameDue() const {
  const double now = clock_.realTime;
  // Work left for the next frame's steps makes that frame due at once, whatever the deadlines
  // below say.
  if (changed_ || !newComponents_.empty() || startCheckDue_ || !pendingScene_.empty() || destructionPending_)
    return now;
  double due = std::max(now, requestedFrame_);
  for (const auto& e : routines_) {
    if (!e->cancelled) due = std::min(due, e->routine.dueAt(clock_));
  }
  for (const InvokeEntry& e : invokes_) {
    if (e.cancelled || !(clock_.timeScale > 0)) continue;
    // Turns a game-clock deadline into real time: due at 12 with the game clock at 10 and time
    // scale 2 means 1 real second from now. Calls that are overdue count as due now.
    due = std::min(due, now + std::max(0.0, e.due - clock_.time) / clock_.timeScale);
  }
  return std::min(due, tweens_.nextDue(clock_));
}

// ---- destruction ----

void World::destroyNow(ScreenObject& object) {
  // Destroy hooks run while the object is still attached; detach then hands over ownership.
  object.deliverDestroy();
  std::unique_ptr<ScreenObject> self = object.detach();
  // `self` frees the object and its children here.
}

void World::flushDestroyed() {
  if (destructionPending_) {
    // Cleared before the hooks run, so a destruction they ask for sets it again and gets another
    // flush.
    destructionPending_ = false;
    // Components removed on their own first, then whole objects.
    forEachObject([](ScreenObject& o) {
      for (auto& slot : o.components_) {
        if (slot.component->pendingRemoval_ && !slot.component->destroyed_) {
          slot.component->runDestroy();
          o.world().unregisterComponent(*slot.component);
        }
      }
    });
    // A separate pass, because erasing slots in the walk above would change the vector it
    // iterates.
    forEachObject([](ScreenObject& o) {
      std::erase_if(o.components_, [](const ScreenObject::Slot& s) { return s.component->destroyed_; });
    });
    std::vector<ScreenObject*> doomed;
    forEachObject([&](ScreenObject& o) {
      if (o.destroyPending_) doomed.push_back(&o);
    });
    // Destroy outermost first; a doomed child of a doomed parent goes with its parent.
    std::vector<Ref<ScreenObject>> refs(doomed.begin(), doomed.end());
    // The Ref comes back null for an object that already went with its parent, so nothing is
    // destroyed twice.
    for (auto& r : refs) {
      if (ScreenObject* o = r.get()) destroyNow(*o);
    }
  }
  // Checked on its own, since destroyNow during a scene load also leaves gaps. This must not run
  // inside a component walk, as it shifts the indexes.
  if (componentsHaveGaps_) {
    std::erase(components_, nullptr);
    componentsHaveGaps_ = false;
  }
}

// ---- routines and delayed calls ----

RoutineId World::startRoutine(Component& owner, Routine routine) {
  // Ids start at 1, so 0 tells the caller that no routine was started.
  if (!routine.valid()) return 0;
  if (!owner.object().activeInHierarchy() || owner.destroyed_) {
    log_->warning(std::string("routine not started: ") + owner.typeName() + " on " + owner.object().path() +
                  " is not shown");
    return 0;
  }
  // Entries are held by pointer so that `e` stays valid when the routine's first step starts
  // others and routines_ grows.
  auto entry = std::make_unique<RoutineEntry>(RoutineEntry{nextRoutineId_++, &owner, std::move(routine)});
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  // The first step runs right here, possibly inside another routine's step, so the outer one is
  // remembered and put back afterwards.
  RoutineEntry* outer = runningRoutine_;
  runningRoutine_ = e;
  changed_ = true;
  bool finished = e->routine.step(clock_);
  runningRoutine_ = outer;
  if (auto error = e->routine.error()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      log_->error(std::string("routine of ") + owner.typeName() + " failed: " + ex.what());
    } catch (...) {
      log_->error(std::string("routine of ") + owner.typeName() + " failed");
    }
  }
  RoutineId id = e->id;
  // The entry stays in the list, marked, because runRoutines may be walking it. The id is returned
  // even if the routine has already finished; isRoutineRunning then says false.
  if (finished || e->cancelled) {
    e->cancelled = true;
    e->routine.reset();
  }
  return id;
}

void World::stopRoutine(RoutineId id) {
  for (auto& e : routines_) {
    if (e->id != id || e->cancelled) continue;
    e->cancelled = true;
    // A routine that stops itself is still on the stack: its frame goes when it suspends.
    if (e.get() != runningRoutine_) e->routine.reset();
  }
}

void World::stopRoutinesOf(const Component& owner) {
  for (auto& e : routines_) {
    if (e->owner == &owner && !e->cancelled) stopRoutine(e->id);
  }
}

bool World::isRoutineRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const auto& e) { return e->id == id && !e->cancelled; });
}

void World::runRoutines() {
  // Routines started during this loop had their first step in startRoutine, so they are left for
  // the next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->cancelled) continue;
    runningRoutine_ = e;
    bool finished = e->routine.step(clock_);
    runningRoutine_ = nullptr;
    // A routine that is still waiting does not count as a change, which lets the world sleep until
    // its wait ends.
    if (e->routine.ranIn(clock_)) changed_ = true;
    if (auto error = e->routine.error()) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& ex) {
        log_->error(std::string("routine of ") + e->owner->typeName() + " failed: " + ex.what());
      } catch (...) {
        log_->error(std::string("routine of ") + e->owner->typeName() + " failed");
      }
    }
    if (finished || e->cancelled) {
      e->cancelled = true;
      e->routine.reset();
    }
  }
  std::erase_if(routines_, [](const auto& e) { return e->cancelled; });

  // Calls added from here on wait for the next frame even with no delay, so a call that schedules
  // itself again cannot loop within one frame.
  const size_t m = invokes_.size();
  for (size_t i = 0; i < m; ++i) {
    if (invokes_[i].cancelled || clock_.time + kClockSlack < invokes_[i].due) continue;
    // Marked before it runs, so isInvoking is false inside the call unless it is scheduled anew.
    invokes_[i].cancelled = true;
    changed_ = true;
    // Moved to a local because the call may add others and reallocate invokes_ while it is
    // running.
    auto call = std::move(invokes_[i].call);
    try {
      call();
    } catch (const std::exception& ex) {
      log_->error("delayed call " + invokes_[i].name + " failed: " + ex.what());
    }
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// The deadline is on the game clock, so the call holds off while game time is stopped. The owner
// serves as a key for cancelling; runRoutines does not look at it before calling. Using a name
// twice makes two separate calls.
void World::invoke(Component& owner, std::string name, double delay, std::function<void()> call) {
  invokes_.push_back(InvokeEntry{&owner, std::move(name), clock_.time + delay, std::move(call)});
}

// Cancels every call of this owner under the name. Entries are marked, not erased, since this may
// be called from a delayed call while runRoutines walks the list.
void World::cancelInvoke(const Component& owner, std::string_view name) {
  for (auto& e : invokes_) {
    if (e.owner == &owner && e.name == name) e.cancelled = true;
  }
}

bool World::isInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return e.owner == &owner && e.name == name && !e.cancelled; });
}

void World::cancelInvokesOf(const Component& owner) {
  for (auto& e : invokes_) {
    if (e.owner == &owner) e.cancelled = true;
  }
}

}  // namespace unveil
