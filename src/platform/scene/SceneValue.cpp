/*
 * Describes scene values as text for messages and reads a single value from the command line,
 * handing the syntax to the TOML parser first and falling back to a bare word.
 */
#include "platform/scene/SceneValue.hpp"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <cmath>

#include "platform/scene/TomlValue.hpp"

namespace unveil {

// The numbers are positions in the variant's type list, so a change of order there must be made
// here too.
std::string_view SceneValue::kindName() const {
  switch (data.index()) {
    case 1: return "an integer";
    case 2: return "a number";
    case 3: return "true/false";
    case 4: return "a text";
    case 5: return "a list";
    case 6: return "a table";
    default: return "nothing";
  }
}

std::string SceneValue::toText() const {
  if (isInt()) return std::to_string(asInt());
  if (isFloat()) {
    const double d = std::get<double>(data);
    // Whole numbers lose their decimals: 2.0 reads "2", while 2.5 stays "2.5".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return fmt::format("{:.0f}", d);
    return fmt::format("{}", d);
  }
  if (isBool()) return asBool() ? "true" : "false";
  if (isString()) return "\"" + asString() + "\"";
  if (isList()) {
    std::string out = "[";
    for (const auto& item : asList()) out += (out.size() > 1 ? ", " : "") + item.toText();
    return out + "]";
  }
  if (isTable()) {
    std::string out = "{";
    // A length over 1 means an entry is already written, so a comma is due: { x = 1, y = 2 }.
    for (const auto& [k, v] : asTable()) out += (out.size() > 1 ? ", " : " ") + k + " = " + v.toText();
    return out + " }";
  }
  return "";
}

bool parseSceneValue(std::string_view text, SceneValue& out, std::string& error) {
  // TOML has no lone values, so 3 is parsed as the document "value = 3" and taken out by its key.
  const std::string document = "value = " + std::string(text);
  try {
    const toml::table root = toml::parse(std::string_view(document), std::string_view("--set"));
    if (const toml::node* node = root.get("value")) {
      out = fromToml(*node);
      return true;
    }
  } catch (const toml::parse_error&) {
    // A bare word is a text (`--set Class.Field=word`); anything else is malformed.
  }
  // left is no TOML value and passes as a text, but "[1, 2" holds a bracket and is refused as a
  // broken list.
  for (char c : text) {
    if (c == '"' || c == '[' || c == ']' || c == '{' || c == '}' || c == '=' || c == '\'' || c == '\n') {
      error = "'" + std::string(text) + "' is not a value (numbers, true/false, \"text\", [lists])";
      return false;
    }
  }
  out = SceneValue{std::string(text), 0};
  return true;
}

}  // namespace unveil
