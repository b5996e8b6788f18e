#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace unveil {

// Settings read from TOML, one table per subject ([Build] for the build settings; scene values
// live in the scene files). A sub-table is addressed by its dotted name
// ("Build.Links"). Reads take the default at the call site, so a missing value never stops the game.
class Settings {
 public:
  using Scalar = std::variant<std::int64_t, double, bool, std::string>;
  struct Value {
    bool isList = false;
    std::vector<Scalar> items;  // one item for a scalar
  };

  // Parses the TOML text; `schema` (the shipped defaults, may be null) says which tables/fields exist
  // and their types: a table or field not in the schema, or of another type, is an error naming the
  // file, line and field ("settings.toml:12: unknown field GameController.Foo"). Returns nullopt and
  // fills `errors` on any error.
  static std::optional<Settings> parse(std::string_view text, std::string_view fileName, const Settings* schema,
                                       std::vector<std::string>& errors);

  // "Class.Field=VALUE", VALUE as in TOML (3, 2.5, true, [10, 15, 20], "quoted" or bare string);
  // checked against the schema the same way. On an error nothing changes.
  bool applyOverride(std::string_view assignment, std::vector<std::string>& errors);

  bool has(std::string_view table, std::string_view field) const;
  int getInt(std::string_view table, std::string_view field, int defaultValue) const;
  float getFloat(std::string_view table, std::string_view field, float defaultValue) const;  // accepts integers too
  bool getBool(std::string_view table, std::string_view field, bool defaultValue) const;
  std::string getString(std::string_view table, std::string_view field, std::string_view defaultValue) const;
  std::vector<int> getIntList(std::string_view table, std::string_view field, std::vector<int> defaultValue = {}) const;
  std::vector<float> getFloatList(std::string_view table, std::string_view field,
                                  std::vector<float> defaultValue = {}) const;
  std::vector<std::string> getStringList(std::string_view table, std::string_view field,
                                         std::vector<std::string> defaultValue = {}) const;
  std::vector<std::string> tables() const;

 private:
  using Table = std::map<std::string, Value, std::less<>>;
  using Tables = std::map<std::string, Table, std::less<>>;

  const Value* find(std::string_view table, std::string_view field) const;
  static std::optional<Value> parseOverrideValue(std::string_view text, const Value& expected, std::string& problem);

  Tables tables_;
  Tables schema_;  // the shape later overrides are checked against
};

}  // namespace unveil
