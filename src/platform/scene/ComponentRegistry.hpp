#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Declaration.hpp"

namespace unveil {

// Every component class a scene file may name, by class name, with its declaration.
class ComponentRegistry {
 public:
  template <class T>
  void add() {
    auto d = std::make_unique<ClassDeclaration>();
    d->name = T::kTypeName;
    d->addTo = [](ScreenObject& o) -> Component& { return o.add<T>(); };
    d->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    d->probe = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    Declaration<T> builder(*d);
    T::declare(builder);
    if constexpr (requires { T::kInstanceRule; }) {
      d->instanceRule = T::kInstanceRule;
      if constexpr (T::kInstanceRule == InstanceRule::FoundOrCreated) {
        d->singleInstance = [](World& world) -> Component* { return findOrCreateInstance<T>(world); };
      }
    }
    classes_[d->name] = std::move(d);
  }

  const ClassDeclaration* find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
  }
  // Whether a component of class `derived` is also a `base` (a RichText is a Text).
  bool isA(std::string_view derived, std::string_view base) const {
    if (derived == base) return true;
    const ClassDeclaration* d = find(derived);
    const ClassDeclaration* b = find(base);
    if (!d || !b) return false;
    const std::string key = std::string(derived) + ">" + std::string(base);
    // Scene files are checked on a thread of their own while the game starts.
    std::lock_guard<std::mutex> lock(isAMutex_);
    auto it = isA_.find(key);
    if (it == isA_.end()) it = isA_.emplace(key, b->isInstance(*d->probe())).first;
    return it->second;
  }

  std::vector<const ClassDeclaration*> all() const {
    std::vector<const ClassDeclaration*> out;
    for (const auto& [name, d] : classes_) out.push_back(d.get());
    return out;
  }

 private:
  std::map<std::string, std::unique_ptr<ClassDeclaration>, std::less<>> classes_;
  mutable std::map<std::string, bool, std::less<>> isA_;
  mutable std::mutex isAMutex_;
};

// The component classes of the program, each enlisted where it is defined; every engine's
// registry starts with all of them. Filled before main() runs and only read afterwards.
class ComponentCatalogue {
 public:
  using Enlist = void (*)(ComponentRegistry&);
  static bool enlist(Enlist add) {
    entries().push_back(add);
    return true;
  }
  static void addAll(ComponentRegistry& registry) {
    for (Enlist add : entries()) add(registry);
  }

 private:
  static std::vector<Enlist>& entries() {
    static std::vector<Enlist> list;
    return list;
  }
};

}  // namespace unveil

// Puts a component class in the catalogue, so scene files, `--set`, the driver's `call` and the
// content checker know it by name. Written once, in the class's own .cpp, after its declaration.
#define UNVEIL_REGISTER_COMPONENT(ClassName)                                                            \
  namespace {                                                                                           \
  [[maybe_unused]] const bool kEnlisted##ClassName =                                                    \
      ::unveil::ComponentCatalogue::enlist([](::unveil::ComponentRegistry& r) { r.add<ClassName>(); }); \
  }
