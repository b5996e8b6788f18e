#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace unveil {

struct SceneEntry;

// A value written in a scene file (or on the command line for one scene field): a number, a
// truth value, a text, a list or a table, with the line it stands on so that an error can
// name it. Tables keep their keys in the order they were written.
struct SceneValue {
  using List = std::vector<SceneValue>;
  using Table = std::vector<SceneEntry>;

  std::variant<std::monostate, std::int64_t, double, bool, std::string, List, Table> data;
  int line = 0;
  // Which file of the scene the value was written in: 0 for the scene file itself, otherwise an
  // included file or a picture table (SceneDescription::files).
  int source = 0;

  bool isInt() const { return std::holds_alternative<std::int64_t>(data); }
  bool isFloat() const { return std::holds_alternative<double>(data); }
  bool isNumber() const { return isInt() || isFloat(); }
  bool isBool() const { return std::holds_alternative<bool>(data); }
  bool isString() const { return std::holds_alternative<std::string>(data); }
  bool isList() const { return std::holds_alternative<List>(data); }
  bool isTable() const { return std::holds_alternative<Table>(data); }

  std::int64_t asInt() const { return std::get<std::int64_t>(data); }
  double asNumber() const { return isInt() ? static_cast<double>(asInt()) : std::get<double>(data); }
  bool asBool() const { return std::get<bool>(data); }
  const std::string& asString() const { return std::get<std::string>(data); }
  const List& asList() const { return std::get<List>(data); }
  const Table& asTable() const { return std::get<Table>(data); }
  List& asList() { return std::get<List>(data); }
  Table& asTable() { return std::get<Table>(data); }

  // A key of a table, or null.
  const SceneValue* find(std::string_view key) const;

  // How the value reads in an error message: "an integer", "a list", …
  std::string_view kindName() const;
  // The value as it would be written in a scene file.
  std::string toText() const;
};

// One key of a table and its value.
struct SceneEntry {
  SceneEntry(std::string key, SceneValue value) : first(std::move(key)), second(std::move(value)) {}
  std::string first;
  SceneValue second;
};

inline const SceneValue* SceneValue::find(std::string_view key) const {
  if (!isTable()) return nullptr;
  for (const auto& [k, v] : asTable()) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Reads one value as written on the command line (`--set Class.Field=VALUE`): TOML syntax
// (3, 2.5, true, [1, 2], "text", { x = 1 }); a bare word reads as a text.
bool parseSceneValue(std::string_view text, SceneValue& out, std::string& error);

}  // namespace unveil
