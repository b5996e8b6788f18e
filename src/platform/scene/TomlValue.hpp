#pragma once

#include <toml++/toml.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/scene/SceneValue.hpp"

namespace unveil {

inline int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// A TOML value as a scene value. Tables keep their keys in the order they stand in the file
// (TOML tables themselves are sorted by key).
inline SceneValue fromToml(const toml::node& node) {
  SceneValue v;
  v.line = lineOf(node);
  if (const auto* i = node.as_integer()) {
    v.data = i->get();
  } else if (const auto* f = node.as_floating_point()) {
    v.data = f->get();
  } else if (const auto* b = node.as_boolean()) {
    v.data = b->get();
  } else if (const auto* s = node.as_string()) {
    v.data = s->get();
  } else if (const auto* a = node.as_array()) {
    SceneValue::List items;
    items.reserve(a->size());
    for (const toml::node& item : *a) items.push_back(fromToml(item));
    v.data = std::move(items);
  } else if (const auto* t = node.as_table()) {
    // Sorted by where each key stands, column too: the fields of an inline table share a line.
    std::vector<std::pair<toml::source_position, SceneValue::Table::value_type>> placed;
    for (const auto& [key, child] : *t) {
      placed.push_back({key.source().begin, {std::string(key.str()), fromToml(child)}});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& x, const auto& y) {
      return x.first.line != y.first.line ? x.first.line < y.first.line : x.first.column < y.first.column;
    });
    SceneValue::Table entries;
    entries.reserve(placed.size());
    for (auto& [at, entry] : placed) entries.push_back(std::move(entry));
    if (v.line == 0 && !entries.empty()) v.line = entries.front().second.line;
    v.data = std::move(entries);
  }
  return v;
}

}  // namespace unveil
