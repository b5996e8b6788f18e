/*
 * Reads settings from TOML tables, checks them and hands them out by type. Settings::parse walks
 * the file with a TableReader, which turns entries into Values (one scalar, or a flat list),
 * checks them against an optional schema and the declared ranges, and collects the errors; a
 * single error means no Settings. The result keeps its values in tables_ and the fields and types
 * it accepts in schema_, against which applyOverride checks a command-line assignment. The getters
 * look only at tables_ and return the caller's default when a setting is missing or of another
 * type.
 */
#include "platform/settings/Settings.hpp"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <limits>

#include "platform/log/Printable.hpp"

namespace unveil {

namespace {

using Scalar = Settings::Scalar;
using Value = Settings::Value;
using Fields = std::map<std::string, Value, std::less<>>;
using Tables = std::map<std::string, Fields, std::less<>>;
using LineErrors = std::vector<std::pair<size_t, std::string>>;  // kept with their line, to report in file order

// The first four must stand in the order of the alternatives of Settings::Scalar, because kindOf
// casts the variant's index to a Kind. Unknown is the kind of a value without items.
enum class Kind { Int, Float, Bool, String, Unknown };

const char* kindName(Kind kind, bool list) {
  switch (kind) {
    case Kind::Int: return list ? "a list of integers" : "an integer";
    case Kind::Float: return list ? "a list of numbers" : "a number";
    case Kind::Bool: return list ? "a list of true/false" : "true or false";
    case Kind::String: return list ? "a list of strings" : "a string";
    case Kind::Unknown: break;
  }
  // A value that is not a list holds one item, so in practice Unknown means an empty list.
  return list ? "an empty list" : "a value";
}

Kind kindOf(const Scalar& scalar) { return static_cast<Kind>(scalar.index()); }

// A list takes its kind from its items; integers among numbers make it a list of numbers.
Kind kindOf(const Value& value) {
  Kind kind = Kind::Unknown;
  for (const Scalar& item : value.items) {
    const Kind itemKind = kindOf(item);
    // The kind may go from Int to Float but not back: [1, 2.5, 3] reads as Int, Float, Float.
    if (kind == Kind::Unknown || (kind == Kind::Int && itemKind == Kind::Float)) kind = itemKind;
  }
  return kind;
}

// Not symmetric: a number setting takes an integer (3 where 2.5 was), but an integer setting
// refuses 2.5. Unknown fits both ways, so an empty list can replace a list of any kind, and the
// other way round.
bool fits(Kind expected, Kind actual) {
  return expected == Kind::Unknown || actual == Kind::Unknown || expected == actual ||
         (expected == Kind::Float && actual == Kind::Int);
}

// A single value never fits a list setting, nor a list a single one, even with one item.
bool fits(const Value& expected, const Value& actual) {
  return expected.isList == actual.isList && fits(kindOf(expected), kindOf(actual));
}

std::string describe(const Value& value) { return kindName(kindOf(value), value.isList); }

// The game reads integers as 32 bits: a larger one would read as the default without a word.
const std::int64_t* outOfIntRange(const Value& value) {
  // The result points into `value`, so it must be used before the value is moved or changed. Null
  // means that every integer fits; items of other kinds are passed over.
  for (const Scalar& item : value.items) {
    const auto* number = std::get_if<std::int64_t>(&item);
    if (number && (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()))
      return number;
  }
  return nullptr;
}

std::string rangeProblem(std::int64_t number) {
  return fmt::format("{} is out of range (an integer from {} to {})", number, std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max());
}

// The numbers of the build settings and what each may be. A number there without a range here is
// refused, so none is taken without a bound: a frame rate of 2^31 would make a one-second wait
// last 2^31 frames, and 0 or less would stop the clock.
struct DeclaredRange {
  std::string_view table;
  std::string_view field;
  // Both ends are allowed values.
  std::int64_t lo;
  std::int64_t hi;
};
constexpr DeclaredRange kDeclaredRanges[] = {
    {"Build", "targetFrameRate", 1, 1000},
    // Shipped pictures are at most 1920 pixels a side; 8192 a side is 256 MB of pixels.
    {"Build", "maxPictureSize", 64, 8192},
};
// A table named here needs a row above for each of its number fields, or reading such a field
// becomes an error.
constexpr std::string_view kTablesWithRanges[] = {"Build"};

// What is wrong with a number of a table whose numbers have declared ranges; empty when nothing is.
std::string declaredRangeProblem(std::string_view table, std::string_view field, const Value& value) {
  const bool ranged =
      std::find(std::begin(kTablesWithRanges), std::end(kTablesWithRanges), table) != std::end(kTablesWithRanges);
  if (!ranged) return "";
  const DeclaredRange* range = nullptr;
  for (const DeclaredRange& r : kDeclaredRanges) {
    if (r.table == table && r.field == field) range = &r;
  }
  for (const Scalar& item : value.items) {
    const auto* integer = std::get_if<std::int64_t>(&item);
    const auto* number = std::get_if<double>(&item);
    // Texts and truth values have no range, so they pass even in a table with ranges.
    if (!integer && !number) continue;
    if (!range) return "a number, but no range is declared for it";
    // Each declared range is one of integers, so a number with a fraction part is refused before
    // the bounds are looked at: 60.0 fails for targetFrameRate although 60 passes.
    if (number) return fmt::format("{} is not an integer (an integer from {} to {})", *number, range->lo, range->hi);
    if (*integer < range->lo || *integer > range->hi) {
      return fmt::format("{} is out of range (an integer from {} to {})", *integer, range->lo, range->hi);
    }
  }
  return "";
}

// Digits only, with a sign: an integer, whatever its size.
bool looksLikeInteger(std::string_view text) {
  // A sign alone is not a number: "-" is empty once the sign is gone. The underscore is allowed
  // because TOML lets it separate digits, as in 1_000.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789_") == std::string_view::npos;
}

// Gives nothing for a node that is not one of the four scalar types, such as a date, a list or a
// table.
std::optional<Scalar> toScalar(const toml::node& node) {
  if (const auto* v = node.as_integer()) return Scalar(v->get());
  if (const auto* v = node.as_floating_point()) return Scalar(v->get());
  if (const auto* v = node.as_boolean()) return Scalar(v->get());
  if (const auto* v = node.as_string()) return Scalar(v->get());
  return std::nullopt;
}

// Scalars and flat lists of one kind of scalar; dates, nested lists and mixed lists are refused.
std::optional<Value> toValue(const toml::node& node, std::string& problem) {
  Value value;
  if (const toml::array* array = node.as_array()) {
    value.isList = true;
    value.items.reserve(array->size());
    // The list's kind so far, kept as it grows: working it out again for every item made a long
    // list take quadratic time.
    Kind kind = Kind::Unknown;
    for (const toml::node& item : *array) {
      std::optional<Scalar> scalar = toScalar(item);
      if (!scalar) {
        problem = "lists may hold only numbers, true/false or strings";
        return std::nullopt;
      }
      const Kind itemKind = kindOf(*scalar);
      // Tried both ways round because fits is not symmetric: an integer may follow a number and a
      // number may follow an integer. For [1, "a"] neither way fits.
      if (!value.items.empty() && !fits(kind, itemKind) && !fits(itemKind, kind)) {
        problem = "all items of a list must be of one type";
        return std::nullopt;
      }
      if (kind == Kind::Unknown || (kind == Kind::Int && itemKind == Kind::Float)) kind = itemKind;
      // An integer in a list of numbers is kept as an integer; toFloat converts it when the list
      // is read.
      value.items.push_back(std::move(*scalar));
    }
    return value;
  }
  std::optional<Scalar> scalar = toScalar(node);
  if (!scalar) {
    problem = "only numbers, true/false, strings and lists of them are settings";
    return std::nullopt;
  }
  value.items.push_back(std::move(*scalar));
  return value;
}

// Strips spaces and tabs only. The result is a view into `text`, so it lives no longer than that;
// a blank text gives an empty view.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Gives nothing for a number outside int instead of cutting it down, so the getters return their
// default. A floating-point value is not rounded either.
std::optional<int> toInt(const Scalar& scalar) {
  const auto* number = std::get_if<std::int64_t>(&scalar);
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*number);
}

// Integers are taken too, so a number setting written as 3 reads as 3.0.
std::optional<float> toFloat(const Scalar& scalar) {
  if (const auto* number = std::get_if<double>(&scalar)) return static_cast<float>(*number);
  if (const auto* number = std::get_if<std::int64_t>(&scalar)) return static_cast<float>(*number);
  return std::nullopt;
}

std::optional<std::string> toString(const Scalar& scalar) {
  if (const auto* text = std::get_if<std::string>(&scalar)) return *text;
  return std::nullopt;
}

// Reads a list as a whole or not at all: one item that `convert` refuses gives back the default,
// not a shorter list. An empty list is a value of its own and gives an empty vector, not the
// default.
template <typename T, typename Convert>
std::vector<T> listOf(const Value* value, std::vector<T> defaultValue, Convert convert) {
  if (!value || !value->isList) return defaultValue;
  std::vector<T> out;
  for (const Scalar& item : value->items) {
    std::optional<T> converted = convert(item);
    if (!converted) return defaultValue;
    out.push_back(std::move(*converted));
  }
  return out;
}

// Reads one table of the file (and, under dotted names, the tables inside it) against the schema.
class TableReader {
 public:
  // Keeps a view, a pointer and a reference, so the file name, the schema and the error list must
  // outlive the reader. A null schema accepts any table and field.
  TableReader(std::string_view fileName, const Tables* schema, LineErrors& errors)
      : fileName_(fileName), schema_(schema), errors_(errors) {}

  void read(const std::string& name, const toml::table& table, Tables& out) {
    const auto* schemaTable = schemaTableFor(name, table);
    // Returning here skips the tables inside as well, so an unknown table gives one error and not
    // one for each thing in it.
    if (schema_ && !schemaTable) return;
    // Creates the table even if it has no fields, so an empty table of the schema file is still
    // known. The reference stays good through the recursive reads below, since inserting into a
    // std::map does not move its other entries.
    auto& fields = out[name];
    for (auto&& [key, node] : table) {
      const std::string field(key.str());
      if (const toml::table* inner = node.as_table()) {
        // A table inside a table is stored beside it under a dotted name: [A.B] becomes "A.B", not
        // a field B of A.
        read(name + "." + field, *inner, out);
        continue;
      }
      const size_t line = node.source().begin.line;
      const std::string where = fmt::format("{}:{}: ", fileName_, line);
      std::string problem;
      std::optional<Value> value = toValue(node, problem);
      // A bad field is noted and skipped and the loop goes on, so one run reports the errors of
      // all fields.
      if (!value) {
        errors_.emplace_back(line, fmt::format("{}{}.{}: {}", where, name, field, problem));
        continue;
      }
      // The type comes before the declared range, so a field that is unknown or of the wrong type
      // gets one error, not two.
      if (schemaTable && !checkField(line, where, name, field, *schemaTable, *value)) continue;
      if (const std::string bad = declaredRangeProblem(name, field, *value); !bad.empty()) {
        errors_.emplace_back(line, fmt::format("{}{}.{}: {}", where, name, field, bad));
        continue;
      }
      fields.insert_or_assign(field, std::move(*value));
    }
  }

 private:
  // Null has two meanings: without a schema there is nothing to check, and with one the table is
  // unknown and the error is already noted. The caller tells them apart by looking at schema_.
  const Fields* schemaTableFor(const std::string& name, const toml::table& table) {
    if (!schema_) return nullptr;
    const auto it = schema_->find(name);
    if (it != schema_->end()) return &it->second;
    const size_t line = table.source().begin.line;
    errors_.emplace_back(line, fmt::format("{}:{}: unknown table {}", fileName_, line, name));
    return nullptr;
  }

  bool checkField(size_t line, const std::string& where, const std::string& table, const std::string& field,
                  const Fields& schemaTable, const Value& value) {
    const auto it = schemaTable.find(field);
    if (it == schemaTable.end()) {
      errors_.emplace_back(line, fmt::format("{}unknown field {}.{}", where, table, field));
      return false;
    }
    if (!fits(it->second, value)) {
      errors_.emplace_back(
          line, fmt::format("{}{}.{} is {}, expected {}", where, table, field, describe(value), describe(it->second)));
      return false;
    }
    // Only integer settings are held to 32 bits. The kind is taken from the schema, so a large
    // integer written for a number setting passes.
    if (const std::int64_t* number = kindOf(it->second) == Kind::Int ? outOfIntRange(value) : nullptr) {
      errors_.emplace_back(line, fmt::format("{}{}.{}: {}", where, table, field, rangeProblem(*number)));
      return false;
    }
    return true;
  }

  std::string_view fileName_;
  const Tables* schema_;
  LineErrors& errors_;
};

}  // namespace

std::optional<Settings> Settings::parse(std::string_view text, std::string_view fileName, const Settings* schema,
                                        std::vector<std::string>& errors) {
  toml::table root;
  try {
    root = toml::parse(text, fileName);
  } catch (const toml::parse_error& e) {
    // After a syntax error there is no tree to check, so this is the only error reported.
    errors.push_back(fmt::format("{}:{}: {}", fileName, e.source().begin.line, printable(e.description())));
    return std::nullopt;
  }
  Settings settings;
  LineErrors found;
  // The reader gets the schema's schema_ and not its tables_, so values overridden there do not
  // change which types are expected.
  TableReader reader(fileName, schema ? &schema->schema_ : nullptr, found);
  for (auto&& [key, node] : root) {
    if (const toml::table* table = node.as_table()) {
      reader.read(std::string(key.str()), *table, settings.tables_);
    } else {
      const size_t line = node.source().begin.line;
      found.emplace_back(line, fmt::format("{}:{}: {} is outside any table", fileName, line, key.str()));
    }
  }
  // toml++ hands out keys sorted by name, so the errors come in that order. A stable sort by line
  // puts them in file order and keeps those of one line as they were found.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A key or a text of the file may hold control characters: they are written as escapes.
  for (auto& [line, error] : found) errors.push_back(printable(error));
  // Errors are added to whatever the caller's list held; only those found here decide the result.
  if (!found.empty()) return std::nullopt;
  // A file read without a schema becomes its own: its fields and their kinds are what later files
  // and overrides may use. With a schema, fields that this file leaves out are not filled in, and
  // the getters give their default for them.
  settings.schema_ = schema ? schema->schema_ : settings.tables_;
  return settings;
}

// Sets one field from "Class.Field=VALUE". The checks are those of a file read against a schema,
// in the same order, and tables_ is touched only after the last one, so a refused assignment
// changes nothing.
bool Settings::applyOverride(std::string_view assignment, std::vector<std::string>& errors) {
  const std::string where = fmt::format("--set {}: ", assignment);
  // The first '=' splits the text, so the value may hold more of them. Without one, substr takes
  // the whole text as the name, and the test below refuses it.
  const size_t equals = assignment.find('=');
  const std::string_view name = trim(assignment.substr(0, equals));
  // The last dot splits the name, because names of nested tables hold dots: "A.B.Field" is Field
  // of the table "A.B".
  const size_t dot = name.rfind('.');
  if (equals == std::string_view::npos || dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) {
    errors.push_back(where + "expected Class.Field=VALUE");
    return false;
  }
  const std::string_view table = name.substr(0, dot);
  const std::string_view field = name.substr(dot + 1);
  // Looked up in schema_, so a field that the file left out can still be set.
  const auto schemaTable = schema_.find(table);
  if (schemaTable == schema_.end()) {
    errors.push_back(fmt::format("{}unknown table {}", where, table));
    return false;
  }
  const auto schemaField = schemaTable->second.find(field);
  if (schemaField == schemaTable->second.end()) {
    errors.push_back(fmt::format("{}unknown field {}.{}", where, table, field));
    return false;
  }
  std::string problem;
  std::optional<Value> value = parseOverrideValue(trim(assignment.substr(equals + 1)), schemaField->second, problem);
  if (!value) {
    errors.push_back(where + problem);
    return false;
  }
  if (!fits(schemaField->second, *value)) {
    errors.push_back(fmt::format("{}{}.{} is {}, expected {}", where, table, field, describe(*value),
                                 describe(schemaField->second)));
    return false;
  }
  if (const std::int64_t* number = kindOf(schemaField->second) == Kind::Int ? outOfIntRange(*value) : nullptr) {
    errors.push_back(fmt::format("{}{}.{}: {}", where, table, field, rangeProblem(*number)));
    return false;
  }
  // An override is bound like the file: Build.targetFrameRate=0 is refused here, as its range
  // starts at 1.
  if (const std::string bad = declaredRangeProblem(table, field, *value); !bad.empty()) {
    errors.push_back(fmt::format("{}{}.{}: {}", where, table, field, bad));
    return false;
  }
  // The table may be missing from tables_ if the file did not write it; operator[] then adds it.
  auto& fields = tables_[std::string(table)];
  fields.insert_or_assign(std::string(field), std::move(*value));
  return true;
}

// The value is read as TOML; for a string setting, anything that is not TOML (a bare word, an
// address) or is another type ("--set Player.Name=true") is taken as the text itself.
std::optional<Settings::Value> Settings::parseOverrideValue(std::string_view text, const Value& expected,
                                                            std::string& problem) {
  std::optional<Value> parsed;
  // A line break would end the made-up line below and let the rest be read as further keys, so
  // such a text is not parsed at all. A string setting still takes it as it stands.
  if (text.find_first_of("\r\n") == std::string_view::npos) {
    try {
      const std::string document = "v = " + std::string(text);
      const toml::table root = toml::parse(std::string_view(document), std::string_view("--set"));
      // If the TOML is good but no setting can hold it, as with a date, toValue leaves its reason
      // in `problem`, and that is kept over the general messages below.
      if (root.size() == 1 && root.contains("v")) parsed = toValue(*root.get("v"), problem);
    } catch (const toml::parse_error&) {
      // Not TOML: a bare string, or a mistake reported below.
    }
  }
  const bool wantsString = !expected.isList && kindOf(expected) == Kind::String;
  // A quoted text was parsed and loses its quotes, while a bare word keeps each character, so
  // "hello" with or without quotes gives the same value. Text that reads as a list or a number,
  // such as 42, also ends up as its own characters.
  if (wantsString && (!parsed || parsed->isList || kindOf(*parsed) != Kind::String)) {
    Value bare;
    bare.items.emplace_back(std::string(text));
    return bare;
  }
  if (parsed) return parsed;
  // An integer too large for 64 bits is a TOML error and would be called "not an integer".
  // 99999999999999999999 gets the range message here; 3000000000 parses and is caught later by
  // outOfIntRange.
  if (problem.empty() && !expected.isList && kindOf(expected) == Kind::Int && looksLikeInteger(text)) {
    problem = fmt::format("{} is out of range (an integer from {} to {})", text, std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max());
  }
  if (problem.empty()) problem = fmt::format("{} is not {}", text, describe(expected));
  return std::nullopt;
}

// The pointer leads into tables_, so a later override of the same field changes what it shows.
// Null when the table or the field is missing.
const Settings::Value* Settings::find(std::string_view table, std::string_view field) const {
  const auto t = tables_.find(table);
  if (t == tables_.end()) return nullptr;
  const auto f = t->second.find(field);
  return f == t->second.end() ? nullptr : &f->second;
}

bool Settings::has(std::string_view table, std::string_view field) const { return find(table, field) != nullptr; }

namespace {

// Passes null through, so the getters can hand it the result of find directly. A list of one item
// is still a list and gives null.
const Scalar* single(const Value* value) {
  return value && !value->isList && value->items.size() == 1 ? &value->items.front() : nullptr;
}

}  // namespace

// The default stands in for a missing field, a list, another type and an integer beyond int alike;
// a caller that must tell a missing field apart asks has.
int Settings::getInt(std::string_view table, std::string_view field, int defaultValue) const {
  const Scalar* scalar = single(find(table, field));
  return scalar ? toInt(*scalar).value_or(defaultValue) : defaultValue;
}

float Settings::getFloat(std::string_view table, std::string_view field, float defaultValue) const {
  const Scalar* scalar = single(find(table, field));
  return scalar ? toFloat(*scalar).value_or(defaultValue) : defaultValue;
}

// No conversion from numbers: a field written as 1 gives the default, not true.
bool Settings::getBool(std::string_view table, std::string_view field, bool defaultValue) const {
  const Scalar* scalar = single(find(table, field));
  const bool* flag = scalar ? std::get_if<bool>(scalar) : nullptr;
  return flag ? *flag : defaultValue;
}

// A number or truth value is not turned into text; it gives the default.
std::string Settings::getString(std::string_view table, std::string_view field, std::string_view defaultValue) const {
  const Scalar* scalar = single(find(table, field));
  return scalar ? toString(*scalar).value_or(std::string(defaultValue)) : std::string(defaultValue);
}

// One number with a fraction makes the whole list fall back: [1, 2.5] gives the default.
std::vector<int> Settings::getIntList(std::string_view table, std::string_view field,
                                      std::vector<int> defaultValue) const {
  return listOf(find(table, field), std::move(defaultValue), toInt);
}

// Integers among the items are converted, so [1, 2.5] reads as 1.0 and 2.5.
std::vector<float> Settings::getFloatList(std::string_view table, std::string_view field,
                                          std::vector<float> defaultValue) const {
  return listOf(find(table, field), std::move(defaultValue), toFloat);
}

std::vector<std::string> Settings::getStringList(std::string_view table, std::string_view field,
                                                 std::vector<std::string> defaultValue) const {
  return listOf(find(table, field), std::move(defaultValue), toString);
}

// Names come sorted, since tables_ is a map. Nested tables stand under their dotted names, and
// tables without fields are listed too.
std::vector<std::string> Settings::tables() const {
  std::vector<std::string> names;
  for (const auto& [name, fields] : tables_) names.push_back(name);
  return names;
}

}  // namespace unveil
