#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace unveil {

class World;

// An element of a scene: a name, an active flag, a place among its parent's children,
// a placement and components. Parents own their children; the world owns the roots.
class ScreenObject : public Trackable {
 public:
  ScreenObject(World& world, std::string name);
  ~ScreenObject() override;
  ScreenObject(const ScreenObject&) = delete;
  ScreenObject& operator=(const ScreenObject&) = delete;

  World& world() const { return *world_; }
  Engine& engine() const;
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // Path of names from the root, joined by '/'.
  std::string path() const;

  // Shown: its own flag; shown in the hierarchy: its flag and all its parents'.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  ScreenObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  ScreenObject* child(size_t index) const;
  std::vector<ScreenObject*> children() const;
  // Creates an empty child at the end of the children.
  ScreenObject& createChild(std::string name);
  // Moves this object under `newParent` (nullptr: a root of the scene) at `index` (-1: last).
  void setParent(ScreenObject* newParent, int index = -1);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  bool isDescendantOf(const ScreenObject& other) const;

  // A direct child by name, shown or hidden.
  ScreenObject* findChild(std::string_view name) const;
  // Names joined by '/', below this object ("ButtonUnlock/Text").
  ScreenObject* findPath(std::string_view path) const;
  // The first descendant (depth first) with that name.
  ScreenObject* findDescendant(std::string_view name, bool includeHidden = true) const;

  template <class T, class... Args>
  T& add(Args&&... args);
  template <class T>
  T* get() const;
  template <class T>
  T* getInChildren(bool includeHidden = false) const;
  template <class T>
  std::vector<T*> getAllInChildren(bool includeHidden = false) const;
  template <class T>
  T* getInParents() const;
  std::vector<Component*> components() const;
  Component* componentByType(std::string_view typeName) const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // A placement of its own for screens wider than tall (the scene file's `wide`): the object
  // takes it while the world is laid out wide and goes back to its portrait placement after.
  void setWideTransform(const Transform& wide);
  bool hasWideTransform() const { return layouts_ != nullptr; }
  // Takes the placement of the layout the world now has (see World::setWide); an object without
  // a wide placement keeps its own in both.
  void applyLayout(bool wide);
  WorldMap worldMap() const;
  // This object's map, given its parent's.
  WorldMap mapIn(const WorldMap& parentMap) const;
  Rect worldRect() const { return worldMap().rect(); }
  // Where the pivot stands in design coordinates.
  Vec2 worldPosition() const;
  void setWorldPosition(Vec2 position);

  // Removed, with its children, at the end of the frame.
  void destroy();
  bool destroyPending() const { return destroyPending_; }
  // Keeps this root object (and its children) when another scene loads.
  void keepAcrossScenes();
  bool keptAcrossScenes() const;

  // Deep copy with all components (copied through their copy constructors), placed under
  // `parent` (nullptr: a root). The copy's components are created and enabled as new.
  ScreenObject& clone(ScreenObject* parent) const;

 private:
  friend class World;
  friend class Component;

  Component& attach(std::unique_ptr<Component> component,
                    std::function<std::unique_ptr<Component>(const Component&)> cloner);
  void propagateActivation(bool nowActive);
  void deliverDestroy();
  std::unique_ptr<ScreenObject> detach();

  World* world_;
  std::string name_;
  bool active_ = true;
  bool destroyPending_ = false;
  bool kept_ = false;
  ScreenObject* parent_ = nullptr;
  std::vector<std::unique_ptr<ScreenObject>> children_;
  struct Slot {
    std::unique_ptr<Component> component;
    std::function<std::unique_ptr<Component>(const Component&)> cloner;
  };
  std::vector<Slot> components_;
  Transform transform_;
  // Portrait and wide placements, for an object that has both (most have one).
  struct Layouts {
    Transform portrait;
    Transform wide;
    bool wideApplied = false;
  };
  std::unique_ptr<Layouts> layouts_;
};

template <class T, class... Args>
T& ScreenObject::add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  std::function<std::unique_ptr<Component>(const Component&)> cloner;
  if constexpr (std::is_copy_constructible_v<T>) {
    cloner = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...), std::move(cloner)));
}

template <class T>
T* ScreenObject::get() const {
  for (const auto& slot : components_) {
    if (auto* t = dynamic_cast<T*>(slot.component.get()); t && !slot.component->destroyed_) return t;
  }
  return nullptr;
}

template <class T>
T* ScreenObject::getInChildren(bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy()) return nullptr;
  if (T* t = get<T>()) return t;
  for (const auto& c : children_) {
    if (T* t = c->getInChildren<T>(includeHidden)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> ScreenObject::getAllInChildren(bool includeHidden) const {
  std::vector<T*> out;
  if (!includeHidden && !activeInHierarchy()) return out;
  for (const auto& slot : components_) {
    if (auto* t = dynamic_cast<T*>(slot.component.get()); t && !slot.component->destroyed_) out.push_back(t);
  }
  for (const auto& c : children_) {
    auto more = c->getAllInChildren<T>(includeHidden);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
T* ScreenObject::getInParents() const {
  for (const ScreenObject* o = this; o; o = o->parent_) {
    if (T* t = o->get<T>()) return t;
  }
  return nullptr;
}

}  // namespace unveil
