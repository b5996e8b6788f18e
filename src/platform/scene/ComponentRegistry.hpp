#pragma once

#include <map>
#include <memory>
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
    Declaration<T> builder(*d);
    T::declare(builder);
    if constexpr (requires { T::kInstanceRule; }) d->instanceRule = T::kInstanceRule;
    classes_[d->name] = std::move(d);
  }

  const ClassDeclaration* find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
  }
  std::vector<const ClassDeclaration*> all() const {
    std::vector<const ClassDeclaration*> out;
    for (const auto& [name, d] : classes_) out.push_back(d.get());
    return out;
  }

 private:
  std::map<std::string, std::unique_ptr<ClassDeclaration>, std::less<>> classes_;
};

}  // namespace unveil
