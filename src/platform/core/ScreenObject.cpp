/*
 * Runs the tree of screen objects: activation, moving, lookup, placement, destruction and copying.
 * Changing an active flag or a parent compares activeInHierarchy() before and after, and only a
 * difference sends propagateActivation() through the subtree to run component hooks. Placement is
 * computed on demand from the screen size down through the parents, so a changed transform needs
 * no invalidation. destroy() merely marks the object and tells the world; deliverDestroy() is the
 * separate step that runs the hooks and then empties the Refs.
 */
#include "platform/core/ScreenObject.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/log/Log.hpp"

namespace unveil {

ScreenObject::ScreenObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

ScreenObject::~ScreenObject() = default;

Engine& ScreenObject::engine() const { return world_->engine(); }

std::string ScreenObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool ScreenObject::activeInHierarchy() const {
  for (const ScreenObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void ScreenObject::setActive(bool active) {
  if (active_ == active) return;
  const bool before = activeInHierarchy();
  active_ = active;
  const bool after = activeInHierarchy();
  if (before != after) propagateActivation(after);
}

void ScreenObject::propagateActivation(bool nowActive) {
  // Hooks may add components or children: walk over what is there now.
  std::vector<Component*> own;
  for (auto& slot : components_) own.push_back(slot.component.get());
  for (Component* c : own) {
    if (c->destroyed_) continue;
    if (nowActive) {
      if (c->enabled_) {
        c->runCreate();
        c->runEnable();
      }
    } else {
      c->runDisable();
      world_->stopRoutinesOf(*c);
      world_->cancelInvokesOf(*c);
    }
  }
  for (ScreenObject* child : children()) {
    // A hook may have switched this object back in the meantime, and that nested call has already
    // told the children. Checking the current state keeps this older pass from sending them an
    // outdated one. Children with their own flag off were hidden before and stay hidden.
    if (child->active_ && nowActive == activeInHierarchy()) child->propagateActivation(nowActive);
  }
}

ScreenObject* ScreenObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<ScreenObject*> ScreenObject::children() const {
  std::vector<ScreenObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

ScreenObject& ScreenObject::createChild(std::string name) { return world_->createObject(std::move(name), this); }

// Takes the object out of its parent's list, or the world's roots, and hands over ownership. The
// caller must hold the result, since dropping it deletes the object with its children. Null means
// it was in neither list, and then nothing has changed.
std::unique_ptr<ScreenObject> ScreenObject::detach() {
  auto& siblings = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<ScreenObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void ScreenObject::setParent(ScreenObject* newParent, int index) {
  // Parents own their children, so a move below itself would form an ownership loop cut off from
  // the roots and make every walk up the parents endless.
  if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
    world_->log().warning("cannot move " + path() + " under its own child");
    return;
  }
  // Read before detach(), which clears the parent this answer depends on.
  const bool before = activeInHierarchy();
  std::unique_ptr<ScreenObject> self = detach();
  if (!self) return;
  auto& siblings = newParent ? newParent->children_ : world_->roots_;
  size_t at = index < 0 ? siblings.size() : std::min(static_cast<size_t>(index), siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
  parent_ = newParent;
  const bool after = activeInHierarchy();
  if (before != after) propagateActivation(after);
}

int ScreenObject::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : world_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void ScreenObject::setSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : world_->roots_;
  int from = siblingIndex();
  if (from < 0) return;
  auto self = std::move(siblings[static_cast<size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  // The index counts the siblings without this object: moving A to 1 in A, B, C first leaves B, C
  // and then gives B, A, C. A negative or too large index puts it last.
  size_t at = index < 0 ? siblings.size() : std::min(static_cast<size_t>(index), siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

bool ScreenObject::isDescendantOf(const ScreenObject& other) const {
  for (const ScreenObject* o = parent_; o; o = o->parent_) {
    if (o == &other) return true;
  }
  return false;
}

ScreenObject* ScreenObject::findChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// Takes one name per round: "ButtonUnlock/Text" looks up "ButtonUnlock", then "Text" below it. An
// empty path gives this object itself, and a missing name ends the walk with null.
ScreenObject* ScreenObject::findPath(std::string_view path) const {
  const ScreenObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    at = at->findChild(head);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<ScreenObject*>(at);
}

ScreenObject* ScreenObject::findDescendant(std::string_view name, bool includeHidden) const {
  for (const auto& c : children_) {
    // Skipping a hidden child skips its whole subtree, so shown objects below it are not found
    // either.
    if (!includeHidden && !c->active_) continue;
    if (c->name_ == name) return c.get();
    if (ScreenObject* found = c->findDescendant(name, includeHidden)) return found;
  }
  return nullptr;
}

Component& ScreenObject::attach(std::unique_ptr<Component> component,
                                std::function<std::unique_ptr<Component>(const Component&)> cloner) {
  Component& c = *component;
  c.attach(*this);
  components_.push_back({std::move(component), std::move(cloner)});
  // The component is stored and registered before its hooks run, so a hook that looks it up on
  // this object finds it. On a hidden object the hooks wait for propagateActivation().
  world_->registerComponent(c);
  if (activeInHierarchy() && c.enabled_) {
    c.runCreate();
    c.runEnable();
  }
  return c;
}

std::vector<Component*> ScreenObject::components() const {
  std::vector<Component*> out;
  for (const auto& slot : components_) {
    if (!slot.component->destroyed_) out.push_back(slot.component.get());
  }
  return out;
}

Component* ScreenObject::componentByType(std::string_view typeName) const {
  for (const auto& slot : components_) {
    // Compares the exact type name, so unlike get<T>() it does not find a derived class by its
    // base.
    if (!slot.component->destroyed_ && typeName == slot.component->typeName()) return slot.component.get();
  }
  return nullptr;
}

// Anchors are fractions of the parent's size, and the size field is added to the span between
// them. With parent width 200, anchors 0.25 and 0.75, size 20, pivot 0.5, position 10 and scale 1,
// the width is 150 - 50 + 20 = 120, the pivot stands at 110 and the left edge at 50. Scale 2 moves
// that edge to -10, growing around the pivot; the returned size stays unscaled.
WorldMap ScreenObject::mapIn(const WorldMap& parentMap) const {
  const Transform& t = transform_;
  const Vec2 parentSize = parentMap.size;
  const Vec2 a0 = t.anchorMin * parentSize;
  const Vec2 a1 = t.anchorMax * parentSize;
  const Vec2 size{a1.x - a0.x + t.size.x, a1.y - a0.y + t.size.y};
  const Vec2 anchorRef = a0 + (a1 - a0) * t.pivot;
  const Vec2 pivotAt = anchorRef + t.position;
  const Vec2 topLeft = pivotAt - size * t.pivot * t.scale;
  return WorldMap{parentMap.toWorld(topLeft), parentMap.scale * t.scale, size};
}

void ScreenObject::setWideTransform(const Transform& wide) {
  // The placement held at this moment becomes the portrait one; if the world is already wide,
  // applyLayout() swaps it right away.
  layouts_ = std::make_unique<Layouts>(Layouts{transform_, wide, false});
  applyLayout(world_->wide());
}

void ScreenObject::applyLayout(bool wide) {
  if (!layouts_ || layouts_->wideApplied == wide) return;
  // What the game moved in the layout it leaves (a shake, a placed picture) is kept for when
  // that layout comes back.
  (layouts_->wideApplied ? layouts_->wide : layouts_->portrait) = transform_;
  transform_ = wide ? layouts_->wide : layouts_->portrait;
  layouts_->wideApplied = wide;
}

WorldMap ScreenObject::worldMap() const {
  WorldMap parentMap = parent_ ? parent_->worldMap() : WorldMap{{0, 0}, {1, 1}, world_->screenSize()};
  return mapIn(parentMap);
}

Vec2 ScreenObject::worldPosition() const {
  WorldMap parentMap = parent_ ? parent_->worldMap() : WorldMap{{0, 0}, {1, 1}, world_->screenSize()};
  const Transform& t = transform_;
  const Vec2 a0 = t.anchorMin * parentMap.size;
  const Vec2 a1 = t.anchorMax * parentMap.size;
  return parentMap.toWorld(a0 + (a1 - a0) * t.pivot + t.position);
}

void ScreenObject::setWorldPosition(Vec2 position) {
  const Vec2 now = worldPosition();
  WorldMap parentMap = parent_ ? parent_->worldMap() : WorldMap{{0, 0}, {1, 1}, world_->screenSize()};
  const Vec2 s = parentMap.scale;
  // A world offset is divided by the parent's scale: 10 units under scale 2 add 5 to the local
  // position. An axis with scale 0 keeps its position, as no local move could shift it.
  transform_.position.x += s.x != 0 ? (position.x - now.x) / s.x : 0;
  transform_.position.y += s.y != 0 ? (position.y - now.y) / s.y : 0;
}

void ScreenObject::destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  world_->markDestroyPending();
}

void ScreenObject::keepAcrossScenes() {
  ScreenObject* root = this;
  while (root->parent_) root = root->parent_;
  // The flag sits on the root, whichever descendant asks, so it covers the whole tree. An object
  // later moved under another root follows that root's flag instead.
  root->kept_ = true;
}

bool ScreenObject::keptAcrossScenes() const {
  const ScreenObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->kept_;
}

// Children go first, so a parent's destroy hooks already find Refs to its children empty. Its own
// liveness ends last, which keeps Refs to this object usable inside those hooks.
void ScreenObject::deliverDestroy() {
  for (auto& c : children_) c->deliverDestroy();
  for (auto& slot : components_) {
    if (!slot.component->destroyed_) {
      slot.component->runDestroy();
      world_->unregisterComponent(*slot.component);
    }
  }
  endLiveness();
}

ScreenObject& ScreenObject::clone(ScreenObject* parent) const {
  ScreenObject& copy = world_->createObject(name_, parent);
  // Built hidden, shown once complete, so the copies' hooks see the whole copy.
  copy.active_ = false;
  copy.transform_ = transform_;
  if (layouts_) copy.layouts_ = std::make_unique<Layouts>(*layouts_);
  for (const auto& slot : components_) {
    if (slot.component->destroyed_) continue;
    // Component types that cannot be copy constructed have no cloner; the copy goes on without
    // them.
    if (!slot.cloner) {
      world_->log().error(std::string("cannot copy component ") + slot.component->typeName() + " of " + path());
      continue;
    }
    copy.attach(slot.cloner(*slot.component), slot.cloner);
  }
  for (const auto& c : children_) c->clone(&copy);
  // Child copies reach this line while the top copy is still hidden, so their hooks hold back
  // until the top one is shown. If the source's own flag is off, the copy stays hidden and no
  // hooks run.
  copy.setActive(active_);
  return copy;
}

}  // namespace unveil
