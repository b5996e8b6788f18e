/*
 * Turns the TOML text of a scene into a SceneDescription, or into errors that name file and line.
 * parseSceneFile drives one Reader: readDocument gathers includes, colours, styles and templates,
 * expand flattens object entries into a plain list, and build checks that list against the
 * component registry and then resolves the links between objects. The order matters, because
 * expansion looks up templates, while building looks up colours, styles and earlier parents.
 * Problems are collected instead of ending the run at the first one, and a new error means no
 * scene is returned. The functions at the end split and check call texts.
 */
#include "platform/scene/SceneFile.hpp"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

#include "platform/log/Printable.hpp"
#include "platform/resources/FileReader.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/TomlValue.hpp"

namespace unveil {

// A source outside `files` falls back to the scene's own name, so a description with an empty list
// still gives a usable place.
std::string SceneDescription::where(int source, int line) const {
  const bool known = source >= 0 && static_cast<size_t>(source) < files.size();
  return (known ? files[static_cast<size_t>(source)] : file) + ":" + std::to_string(line);
}

// Walks the objects one by one, so a lookup costs time in proportion to the scene. The Reader
// below keeps a map by path for its own lookups. Returns -1 when no path matches.
int SceneDescription::indexOf(std::string_view path) const {
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

const SceneDescription::Object* SceneDescription::object(std::string_view path) const {
  const int i = indexOf(path);
  return i < 0 ? nullptr : &objects[static_cast<size_t>(i)];
}

namespace {

// 8 << 20 is 8,388,608 bytes. The limit holds for the scene file alone and again for the scene and
// its includes added together.
constexpr size_t kMaxSceneFileBytes = 8u << 20;
// This also ends a template that uses itself: expandTemplate passes depth + 1 down and refuses at
// 16, without a separate cycle check.
constexpr int kMaxTemplateDepth = 16;
// Looked at while expanding, on the flat list, again after building, and as the upper bound of a
// repeat's count.
constexpr size_t kMaxObjects = 100000;
// Values all expanded objects may hold together: far above any real scene (a few thousand
// objects of a few dozen values each), far below what would exhaust memory.
constexpr size_t kMaxExpandedValues = 1'000'000;
// Text all expanded objects may hold together, counted as it is written: a parameter used many
// times, or templates that pass a parameter written several times down to the next, multiply
// text (the shipped scenes expand to well under 1 MiB).
constexpr size_t kMaxExpandedText = size_t{16} << 20;
// An object's placement may scale it this much at most, either way (shipped scenes scale none).
constexpr double kMaxScale = 10;
// Shipped paths are under 100 bytes.
constexpr size_t kMaxPathBytes = 1024;
// How much of a path or a text from the file an error quotes.
constexpr size_t kQuotedPathBytes = 200;
constexpr size_t kQuotedMessageBytes = 1000;

// Adds up the lengths of strings and of table keys; numbers and booleans add nothing. For { text =
// "abc" } the result is 4 + 3 = 7.
size_t textBytes(const SceneValue& v) {
  if (v.isString()) return v.asString().size();
  size_t n = 0;
  if (v.isList()) {
    for (const SceneValue& item : v.asList()) n += textBytes(item);
  } else if (v.isTable()) {
    for (const auto& [key, item] : v.asTable()) n += key.size() + textBytes(item);
  }
  return n;
}

// A list or table counts as one plus what it holds: [1, 2] is 3, and { at = [1, 2] } is 4. Keys
// are not counted.
size_t valueCount(const SceneValue& v) {
  size_t n = 1;
  if (v.isList()) {
    for (const SceneValue& item : v.asList()) n += valueCount(item);
  } else if (v.isTable()) {
    for (const auto& [key, item] : v.asTable()) n += valueCount(item);
  }
  return n;
}

using Params = std::map<std::string, SceneValue, std::less<>>;

// The capital first letter is what tells a component table from an object's own keys, so names in
// objectKeys have to start in lower case. The cast is needed because isupper is undefined for
// negative char values.
bool isComponentKey(std::string_view key) { return !key.empty() && std::isupper(static_cast<unsigned char>(key[0])); }

// A new object key has to be entered here, or buildObject reports it as unknown. Keys that may
// stand inside `wide` have a separate list in readPlacement.
const std::set<std::string, std::less<>>& objectKeys() {
  static const std::set<std::string, std::less<>> keys = {"path", "active", "anchor", "anchorMax", "stretch",
                                                          "at",   "size",   "pivot",  "scale",     "rotation",
                                                          "use",  "with",   "repeat", "grid",      "wide"};
  return keys;
}

// Where a value stands: the file (SceneDescription::files) and the line.
struct At {
  int source = 0;
  int line = 0;
};
At placeOf(const SceneValue& v) { return {v.source, v.line}; }

// Marks the whole tree, because errors are reported from whichever nested value does not fit and
// each value carries its own source. The number is an index into the Reader's names_.
void setSource(SceneValue& v, int source) {
  v.source = source;
  if (v.isList()) {
    for (auto& item : v.asList()) setSource(item, source);
  } else if (v.isTable()) {
    for (auto& [key, item] : v.asTable()) setSource(item, source);
  }
}

// A name of a colour or a style: letters, digits, '_' and '-'.
bool isPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// An included file is named from the scenes folder: relative, "/"-separated, no "." or ".."
// parts, ending in .toml.
bool isIncludeName(std::string_view name) {
  // The length is tested first so that size() - 5 cannot wrap below zero; the same test refuses a
  // bare ".toml".
  if (name.size() <= 5 || name.substr(name.size() - 5) != ".toml" || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || hasControlCharacters(name)) return false;
  size_t start = 0;
  // Without a further slash `end` is the name's length, so `start` becomes length + 1 and the loop
  // ends. In "common//A.toml" the second part is empty and the name is refused.
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

constexpr int kMaxIncludeDepth = 16;
constexpr size_t kMaxIncludedFiles = 256;

// Reads one scene and keeps the state of that one run. Templates, colours and styles are stored as
// pointers into parsed documents, which must stay where they are until build is done:
// parseSceneFile holds the scene's own document, documents_ the others. tooMany_ is the common
// stop: once a limit is passed, expand and build return at once.
class Reader {
 public:
  // The scene file takes source 0, which is what error() with a bare line number reports against.
  // Files read later get the following numbers.
  Reader(std::string_view file, const ComponentRegistry& registry, std::vector<std::string>& errors,
         const SceneFiles& files)
      : registry_(registry), errors_(errors), files_(files) {
    names_.emplace_back(file);
  }

  void error(At where, std::string_view path, std::string_view message) {
    // The path and the message quote the file, which may hold control characters (a NUL, an
    // escape sequence) that must not reach the console as they are.
    errors_.push_back(fmt::format("{}:{}: {}{}{}", names_[static_cast<size_t>(where.source)], where.line,
                                  printable(path, kQuotedPathBytes), path.empty() ? "" : ": ",
                                  printable(message, kQuotedMessageBytes)));
  }
  void error(int line, std::string_view path, std::string_view message) { error(At{0, line}, path, message); }
  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& names() const { return names_; }
  // The scene file's own bytes count towards what it may read with its includes.
  void countRead(size_t bytes) { readBytes_ += bytes; }

  // The top level of the scene file or of an included one: its includes first, then its
  // colours, styles and templates. Only the scene file itself holds objects.
  void readDocument(const SceneValue& document, bool isScene) {
    // An unknown key is reported but does not stop the reading, so its error appears together with
    // those from the tables below.
    for (const auto& [key, value] : document.asTable()) {
      if (key == "include" || key == "colors" || key == "styles" || key == "template") continue;
      if (key == "object" && isScene) continue;
      error(placeOf(value), "",
            "unknown key " + key +
                (isScene ? " (expects include, colors, styles, [[template]] and [[object]])"
                         : (key == "object" ? " (an included file holds templates, colors and styles, no [[object]])"
                                            : " (expects include, colors, styles and [[template]])")));
    }
    // Includes go first, so their names are already in the maps when this document's own are
    // added. If both define the same name, the error therefore falls on this document's line.
    if (const SceneValue* includes = document.find("include")) readIncludes(*includes);
    if (const SceneValue* colors = document.find("colors")) readColors(*colors);
    if (const SceneValue* styles = document.find("styles")) readStyles(*styles);
    if (const SceneValue* templates = document.find("template")) readTemplates(*templates);
  }

  void readIncludes(const SceneValue& list) {
    if (!list.isList())
      return error(placeOf(list), "", "include must be a list of files under scenes/ ([\"common/Buttons.toml\"])");
    for (const SceneValue& item : list.asList()) {
      if (!item.isString() || !isIncludeName(item.asString())) {
        error(placeOf(item), "",
              "include names a .toml file under scenes/, without \".\" or \"..\" parts (\"common/Buttons.toml\")");
        continue;
      }
      include(item, "scenes/" + item.asString());
    }
  }

  // The margins of a picture from its folder's slices.toml, or null.
  const SceneValue* sliceOf(const std::string& picture) {
    // For "ui/box.png" the folder is "ui" and the name "box.png", which is then looked up in
    // ui/slices.toml. A picture without a slash uses the empty folder.
    const size_t slash = picture.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : picture.substr(0, slash);
    const std::string name = slash == std::string::npos ? picture : picture.substr(slash + 1);
    auto it = sliceTables_.find(folder);
    // A folder without a usable table is remembered too, as null, so its pictures do not cause
    // another read or a repeated error.
    if (it == sliceTables_.end()) it = sliceTables_.emplace(folder, readSliceTable(folder)).first;
    return it->second ? it->second->find(name) : nullptr;
  }

 private:
  // Reads one included file and, through readDocument, what it includes in turn. The cycle test
  // has to come before the test for files already read: a file still being read is in both lists,
  // and the other order would pass over a cycle in silence.
  void include(const SceneValue& where, const std::string& resource) {
    if (std::find(including_.begin(), including_.end(), resource) != including_.end()) {
      std::string cycle;
      // Starts at the file that is met again: with A, B and C open and C including B, the text
      // reads B → C → B.
      for (auto it = std::find(including_.begin(), including_.end(), resource); it != including_.end(); ++it) {
        cycle += display(*it) + " → ";
      }
      return error(placeOf(where), "",
                   "include " + where.asString() + ": an include cycle (" + cycle + display(resource) + ")");
    }
    // When two files share an include, its names are entered once. Reading it again would report
    // each of them as defined twice.
    if (std::find(included_.begin(), included_.end(), resource) != included_.end()) return;  // included elsewhere
    if (including_.size() >= static_cast<size_t>(kMaxIncludeDepth)) {
      return error(placeOf(where), "", "include " + where.asString() + ": includes nested too deep");
    }
    if (included_.size() >= kMaxIncludedFiles) {
      return error(placeOf(where), "",
                   fmt::format("include {}: more than {} included files", where.asString(), kMaxIncludedFiles));
    }
    std::string problem;
    // A missing read function counts as a missing file. No text and no problem means the file does
    // not exist; a filled `problem` means it could not be read, and the error then quotes it.
    std::optional<std::string> text = files_.read ? files_.read(resource, problem) : std::nullopt;
    if (!text) {
      return error(placeOf(where), "",
                   "include " + where.asString() + ": " +
                       (problem.empty() ? "no such file in the resources (" + display(resource) + ")"
                                        : display(resource) + ": " + problem));
    }
    // countRead has already added the scene file itself. With a scene of 5 MiB and an include of 4
    // MiB the sum of 9 passes the limit of 8, and the include is refused.
    readBytes_ += text->size();
    if (readBytes_ > kMaxSceneFileBytes) {
      return error(placeOf(where), "",
                   fmt::format("include {}: the scene and its includes are larger than {} MiB together",
                               where.asString(), kMaxSceneFileBytes >> 20));
    }
    // Entered before parsing, so a file with a syntax error is reported once even if several
    // others include it.
    included_.push_back(resource);
    const std::string shown = display(resource);
    toml::table root;
    try {
      root = toml::parse(*text, shown);
    } catch (const toml::parse_error& e) {
      errors_.push_back(fmt::format("{}:{}: {}", shown, e.source().begin.line, printable(e.description())));
      return;
    }
    // Taken before names_ grows, so it is the index the new name is about to get.
    const int source = static_cast<int>(names_.size());
    names_.push_back(shown);
    auto document = std::make_unique<SceneValue>(fromToml(root));
    setSource(*document, source);
    // The file stays on this list just while its own includes are read, which keeps including_
    // equal to the chain of open files. The cycle and depth tests rely on that.
    including_.push_back(resource);
    readDocument(*document, false);
    including_.pop_back();
    // Moving the unique_ptr leaves the SceneValue at its address, so the pointers taken by
    // readDocument stay good while documents_ grows.
    documents_.push_back(std::move(document));  // the templates point into it
  }

  std::string display(const std::string& resource) const {
    return files_.display ? files_.display(resource) : resource;
  }

  // A folder without slices.toml is an ordinary case and gives null with no error; a read problem
  // or a syntax error is reported and gives null as well.
  const SceneValue* readSliceTable(const std::string& folder) {
    if (!files_.read) return nullptr;
    const std::string resource = (folder.empty() ? std::string() : folder + "/") + "slices.toml";
    std::string problem;
    std::optional<std::string> text = files_.read(resource, problem);
    const std::string shown = display(resource);
    if (!text) {
      if (!problem.empty()) errors_.push_back(printable(shown + ": " + problem));
      return nullptr;
    }
    toml::table root;
    try {
      root = toml::parse(*text, shown);
    } catch (const toml::parse_error& e) {
      errors_.push_back(fmt::format("{}:{}: {}", shown, e.source().begin.line, printable(e.description())));
      return nullptr;
    }
    const int source = static_cast<int>(names_.size());
    names_.push_back(shown);
    auto table = std::make_unique<SceneValue>(fromToml(root));
    setSource(*table, source);
    documents_.push_back(std::move(table));
    return documents_.back().get();
  }

  // Decoding serves as a check here, and its result is dropped. The map keeps the value as
  // written, and nameColours later copies its text into the field that names it.
  void readColors(const SceneValue& table) {
    if (!table.isTable())
      return error(placeOf(table), "", "colors must be a table of names and colours (colors = { gold = \"#f6d27a\" })");
    for (const auto& [name, value] : table.asTable()) {
      Color parsed;
      std::string problem;
      if (!isPlainName(name)) {
        error(placeOf(value), "", "colour name " + name + ": letters, digits, _ and - only");
      } else if (!ValueCodec<Color>::decode(value, parsed, {}, problem)) {
        error(placeOf(value), "", "colour " + name + ": " + problem);
      } else if (!colors_.emplace(name, &value).second) {
        error(placeOf(value), "", "colour " + name + " is defined twice");
      }
    }
  }

  // A style may not name another, so withStyle needs one lookup and no cycle check. The fields are
  // not checked here, because a style belongs to no class; that happens once a component takes it.
  void readStyles(const SceneValue& table) {
    if (!table.isTable())
      return error(placeOf(table), "",
                   "styles must be a table of named field tables ([styles] caption = { bold = true })");
    for (const auto& [name, value] : table.asTable()) {
      if (!isPlainName(name)) {
        error(placeOf(value), "", "style name " + name + ": letters, digits, _ and - only");
      } else if (!value.isTable()) {
        error(placeOf(value), "", "style " + name + " must be a table of component fields");
      } else if (value.find("style")) {
        error(placeOf(*value.find("style")), "", "style " + name + " cannot take another style");
      } else if (!styles_.emplace(name, &value).second) {
        error(placeOf(value), "", "style " + name + " is defined twice");
      }
    }
  }

 public:
  // Keeps a pointer to each template's list of objects. The entries inside are looked at when an
  // instance expands them, since their texts may still hold parameters.
  void readTemplates(const SceneValue& list) {
    if (!list.isList()) return error(placeOf(list), "", "'template' must be a list of [[template]] tables");
    for (const SceneValue& t : list.asList()) {
      const SceneValue* name = t.find("name");
      if (!name || !name->isString() || name->asString().empty()) {
        error(placeOf(t), "", "a [[template]] needs a name");
        continue;
      }
      const SceneValue* objects = t.find("object");
      if (!objects || !objects->isList()) {
        error(placeOf(t), "", "template " + name->asString() + " has no [[template.object]]");
        continue;
      }
      for (const auto& [key, v] : t.asTable()) {
        if (key != "name" && key != "object")
          error(placeOf(v), "", "template " + name->asString() + ": unknown key " + key);
      }
      if (!templates_.emplace(name->asString(), objects).second) {
        error(placeOf(t), "", "template " + name->asString() + " is defined twice");
      }
    }
  }

  // Expands one [[object]] entry (repeats, templates, parameters) into concrete objects.
  void expand(const SceneValue& entry, const Params& params, const std::string& prefix, int depth) {
    // After a limit is hit, calls still to come from a repeat or a template end here, so the limit
    // is reported once and the list stops growing.
    if (tooMany_) return;
    // Templates that repeat templates multiply: the count is kept while expanding, so a file
    // cannot ask for billions of objects before the limit is looked at.
    if (flat_.size() > kMaxObjects) {
      if (!tooMany_) error(0, "", fmt::format("more than {} objects", kMaxObjects));
      tooMany_ = true;
      return;
    }
    // Counted before the entry is copied, and again for each copy or level that comes through
    // here. An entry of 10 values repeated 1000 times adds about 10,000.
    expandedValues_ += valueCount(entry);
    if (expandedValues_ > kMaxExpandedValues) {
      if (!tooMany_) {
        error(0, "",
              fmt::format("the objects expand to more than {} values (templates and repeats multiply them)",
                          kMaxExpandedValues));
      }
      tooMany_ = true;
      return;
    }
    if (!entry.isTable()) return error(placeOf(entry), "", "an object must be a table");
    // The repeat is taken apart before parameters are put in, because {n} and {i} have no value
    // until each copy is made.
    if (const SceneValue* repeat = entry.find("repeat")) return expandRepeat(entry, *repeat, params, prefix, depth);
    // Text is otherwise counted inside substitute. With no parameters that step is skipped, so the
    // entry's text is counted here instead.
    if (params.empty() && !spendText(textBytes(entry))) return;
    SceneValue e = params.empty() ? entry : substitute(entry, params);
    if (tooMany_) return;
    const SceneValue* pathValue = e.find("path");
    if (!pathValue || !pathValue->isString() || pathValue->asString().empty()) {
      return error(placeOf(e), prefix, "an object needs a path");
    }
    std::string path = pathValue->asString();
    // Inside a template "." is the instance itself and other paths hang under it: prefix "Menu"
    // with path "Title" gives "Menu/Title".
    if (!prefix.empty()) path = path == "." ? prefix : prefix + "/" + path;
    if (hasControlCharacters(path)) return error(placeOf(e), path, "an object's path cannot hold control characters");
    if (path.size() > kMaxPathBytes) {
      return error(placeOf(e), path, fmt::format("an object's path is longer than {} bytes", kMaxPathBytes));
    }
    // An entry that uses a template is not listed itself. expandTemplate lays it over the
    // template's root and comes back through expand with the result.
    if (const SceneValue* use = e.find("use")) return expandTemplate(e, *use, path, depth);
    flat_.push_back({std::move(path), std::move(e)});
  }

  // Counts text written by the expansion; false (with the error, once) past the limit.
  bool spendText(size_t bytes) {
    // The sum is tested before it is stored, so the counter stays within the limit; text that
    // brings it to exactly 16 MiB still fits.
    if (!tooMany_ && expandedText_ + bytes <= kMaxExpandedText) {
      expandedText_ += bytes;
      return true;
    }
    if (!tooMany_) {
      error(0, "",
            fmt::format("the objects expand to more than {} of text (template parameters and repeats "
                        "multiply it)",
                        FileReader::describeSize(kMaxExpandedText)));
    }
    tooMany_ = true;
    return false;
  }

  // The expanded objects, checked and placed.
  void build(SceneDescription& out) {
    // A list that was cut short would bring misleading errors, such as links to objects that were
    // never reached, so nothing is built from it.
    if (tooMany_) return;
    // Objects are built in the order of the list, and buildObject looks for a parent among those
    // already built. That is why parents have to be listed before their children.
    for (auto& [path, entry] : flat_) buildObject(out, path, entry);
    if (out.objects.size() > kMaxObjects && !tooMany_) error(0, "", fmt::format("more than {} objects", kMaxObjects));
    // Has to wait for the whole list, since a reference or a call may point to an object written
    // further down.
    checkLinks(out);
  }

 private:
  struct Flat {
    std::string path;
    SceneValue entry;
  };
  // Finds a value by object index, class and member name. An address would not do: the vectors of
  // objects and values still grow after the link is noted, and growing may move their contents.
  struct Link {
    size_t object;
    std::string className;
    std::string member;
    const SceneValue* value;
  };

  // Makes one copy of the entry per value, moves it along the grid and expands it with two added
  // parameters, {n} for the value and {i} for the index from 0. Grid and place are decoded before
  // the loop, so a mistake in them is reported once and not for each copy.
  void expandRepeat(const SceneValue& entry, const SceneValue& repeat, const Params& params, const std::string& prefix,
                    int depth) {
    std::vector<SceneValue> values;
    // `values` is looked at first, so it wins over `count` when both are written.
    if (const SceneValue* list = repeat.find("values")) {
      if (!list->isList()) return error(placeOf(*list), prefix, "repeat values must be a list");
      values = list->asList();
    } else if (const SceneValue* count = repeat.find("count")) {
      const SceneValue* from = repeat.find("from");
      // `from` shifts n but not i: count = 3 with from = 5 gives n = 5, 6, 7 and i = 0, 1, 2. A
      // count of 0 is allowed and makes no object. The upper bound keeps the list of values from
      // growing huge before expand can apply its own limits.
      if (!count->isInt() || count->asInt() < 0 || count->asInt() > static_cast<std::int64_t>(kMaxObjects) ||
          (from && !from->isInt())) {
        return error(placeOf(repeat), prefix, "repeat count (0..100000) and from must be integers");
      }
      const std::int64_t first = from ? from->asInt() : 0;
      for (std::int64_t i = 0; i < count->asInt(); ++i)
        values.push_back(SceneValue{first + i, repeat.line, repeat.source});
    } else {
      return error(placeOf(repeat), prefix, "repeat needs count or values");
    }
    Vec2 step{};
    // 0 stands for no wrapping: the copies then form a single row.
    std::int64_t columns = 0;
    if (const SceneValue* grid = entry.find("grid")) {
      const SceneValue* s = grid->find("step");
      const SceneValue* c = grid->find("columns");
      std::string problem;
      if (!s || !ValueCodec<Vec2>::decode(*s, step, {}, problem) || (c && (!c->isInt() || c->asInt() < 1))) {
        return error(placeOf(*grid), prefix, "grid needs step = [dx, dy] and columns of 1 or more");
      }
      if (c) columns = c->asInt();
    }
    Vec2 at{};
    if (const SceneValue* a = entry.find("at")) {
      std::string problem;
      if (!ValueCodec<Vec2>::decode(*a, at, {}, problem)) return error(placeOf(*a), prefix, "at: " + problem);
    }
    for (size_t i = 0; i < values.size(); ++i) {
      SceneValue one = entry;
      auto& table = one.asTable();
      // `repeat` has to go, or expand would send the copy straight back here without end.
      std::erase_if(table, [](const auto& kv) { return kv.first == "repeat" || kv.first == "grid"; });
      const auto index = static_cast<std::int64_t>(i);
      // With columns = 3, index 4 falls in column 4 % 3 = 1 and row 4 / 3 = 1. For at = [10, 20]
      // and step = [100, 50] that copy stands at [110, 70].
      const float col = static_cast<float>(columns > 0 ? index % columns : index);
      const float row = static_cast<float>(columns > 0 ? index / columns : 0);
      const Vec2 place{at.x + step.x * col, at.y + step.y * row};
      // The entry may have no `at` of its own, so the key is dropped and added afresh instead of
      // being changed in place.
      std::erase_if(table, [](const auto& kv) { return kv.first == "at"; });
      table.emplace_back("at", pointValue(place, one));
      // A wide place of a repeated object is the first one's: the others stand off it by the
      // same steps.
      for (auto& [key, wide] : table) {
        if (key != "wide" || !wide.isTable()) continue;
        for (auto& [wideKey, wideAt] : wide.asTable()) {
          Vec2 first{};
          std::string problem;
          // A wide `at` that does not decode is left as written; readTransform reports it later if
          // it still does not fit.
          if (wideKey == "at" && ValueCodec<Vec2>::decode(wideAt, first, {}, problem))
            wideAt = pointValue({first.x + step.x * col, first.y + step.y * row}, one);
        }
      }
      // Works on a copy, so the surrounding parameters can be read inside the repeat and are
      // unchanged for the next turn. n and i replace parameters of the same name.
      Params p = params;
      p["n"] = values[i];
      p["i"] = SceneValue{index, one.line, one.source};
      expand(one, p, prefix, depth);
    }
  }

  // The computed point takes the entry's line and source, so an error about it still names a place
  // in the file.
  static SceneValue pointValue(Vec2 at, const SceneValue& entry) {
    return SceneValue{SceneValue::List{SceneValue{static_cast<double>(at.x), entry.line, entry.source},
                                       SceneValue{static_cast<double>(at.y), entry.line, entry.source}},
                      entry.line, entry.source};
  }

  // Replaces an instance with the objects of its template. The instance's keys lie over the entry
  // "."; the other entries are expanded with the instance's path as prefix. The root goes through
  // expand again, so it may use a template of its own, one level deeper.
  void expandTemplate(const SceneValue& instance, const SceneValue& use, const std::string& path, int depth) {
    if (!use.isString()) return error(placeOf(use), path, "use must name a template");
    auto it = templates_.find(use.asString());
    if (it == templates_.end()) return error(placeOf(use), path, "no template named " + use.asString());
    if (depth >= kMaxTemplateDepth) return error(placeOf(use), path, "templates nested too deep");
    // Starts empty, so an instance inside another template sees what its own `with` passes and
    // nothing else. The values in `with` already had the outer parameters put in by expand.
    Params params;
    if (const SceneValue* with = instance.find("with")) {
      if (!with->isTable()) return error(placeOf(*with), path, "with must be a table of parameters");
      for (const auto& [k, v] : with->asTable()) params[k] = v;
    }
    const size_t slash = path.rfind('/');
    // Set after `with` has been copied, so `name` and `path` describe the instance whatever `with`
    // says. For "Menu/Play" the name is "Play".
    params["name"] =
        SceneValue{slash == std::string::npos ? path : path.substr(slash + 1), instance.line, instance.source};
    params["path"] = SceneValue{path, instance.line, instance.source};

    // The instance's own keys are laid over the template's root ("."), component by component.
    SceneValue own = instance;
    std::erase_if(own.asTable(), [](const auto& kv) { return kv.first == "use" || kv.first == "with"; });
    bool rootSeen = false;
    for (const SceneValue& t : it->second->asList()) {
      const SceneValue* p = t.find("path");
      if (p && p->isString() && p->asString() == ".") {
        rootSeen = true;
        // Just the template's side needs parameters here, as the instance's keys went through
        // expand where they were written. The merged root is then passed on with no parameters and
        // no prefix, because its path is already complete.
        SceneValue root = substitute(t, params);
        if (tooMany_) return;
        root = merge(std::move(root), own);
        setPath(root, path);
        expand(root, {}, "", depth + 1);
      } else {
        // If the first entry is not ".", the instance itself becomes the root and is listed ahead
        // of the children, which need their parent before them. A "." further down would then
        // produce the same path a second time, which buildObject refuses.
        if (!rootSeen) {
          rootSeen = true;
          SceneValue root = own;
          setPath(root, path);
          expand(root, {}, "", depth + 1);
        }
        expand(t, params, path, depth + 1);
      }
    }
    // Reached when the template's list of objects is empty: the instance alone is then the object.
    if (!rootSeen) {
      setPath(own, path);
      expand(own, {}, "", depth + 1);
    }
  }

  static void setPath(SceneValue& entry, const std::string& path) {
    for (auto& [k, v] : entry.asTable()) {
      if (k == "path") {
        v = SceneValue{path, v.line};
        return;
      }
    }
    entry.asTable().emplace_back("path", SceneValue{path, entry.line});
  }

  // Keys of `over` win. A component table present on both sides is merged field by field, so Text
  // = { a = 1, b = 2 } under Text = { b = 3 } gives a = 1 and b = 3; other values, lists included,
  // are replaced whole. The same test applies one level down, so a field that starts with a
  // capital and holds a table on both sides is merged too.
  static SceneValue merge(SceneValue base, const SceneValue& over) {
    auto& table = base.asTable();
    for (const auto& entry : over.asTable()) {
      const std::string& key = entry.first;
      const SceneValue& value = entry.second;
      auto at = std::find_if(table.begin(), table.end(), [&](const auto& kv) { return kv.first == key; });
      if (at == table.end()) {
        table.emplace_back(key, value);
      } else if (isComponentKey(key) && at->second.isTable() && value.isTable()) {
        at->second = merge(at->second, value);
      } else {
        at->second = value;
      }
    }
    return base;
  }

  // "{param}" alone keeps the parameter's own type; inside a longer text it is written in.
  SceneValue substitute(const SceneValue& v, const Params& params) {
    // The empty value does no harm: expand and expandTemplate look at tooMany_ before they use a
    // result.
    if (tooMany_) return SceneValue{};
    if (v.isString()) {
      SceneValue out;
      out.line = v.line;
      out.source = v.source;
      const std::string& s = v.asString();
      // True for a text that is one pair of braces and nothing more, so "{a}{b}" is left to the
      // loop below. With n the integer 5, "{n}" becomes the integer 5, while "Slot {n}" becomes a
      // text.
      if (s.size() > 2 && s.front() == '{' && s.back() == '}' && s.find('{', 1) == std::string::npos) {
        auto it = params.find(std::string_view(s).substr(1, s.size() - 2));
        if (it != params.end()) {
          if (!spendText(textBytes(it->second))) return out;
          out = it->second;
          // The value comes from the parameter, but its place becomes that of the use, so an error
          // points to the line that asked for it.
          out.line = v.line;
          out.source = v.source;
          return out;
        }
      }
      std::string text;
      for (size_t i = 0; i < s.size(); ++i) {
        // A '{' with no '}' after it is ordinary text and is copied as it stands.
        const size_t close = s[i] == '{' ? s.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
          auto it = params.find(std::string_view(s).substr(i + 1, close - i - 1));
          if (it != params.end()) {
            // Counted before it is written: a text that doubles at every level of nesting
            // would otherwise reach gigabytes within this one value.
            const std::string written = it->second.isString() ? std::string() : it->second.toText();
            const std::string& piece = it->second.isString() ? it->second.asString() : written;
            if (!spendText(piece.size())) return out;
            text += piece;
            // Moves to the closing brace, and the loop's ++i steps past it. The inserted piece is
            // not scanned in this pass, so braces inside a parameter's text stay as they are.
            i = close;
            continue;
          }
          // Braces with a space or another '{' between them are taken as ordinary text: "{a b}" is
          // kept, while "{ab}" without such a parameter is an error.
          if (s.find_first_of(" {", i + 1) > close) {
            error(placeOf(v), "", "no parameter " + s.substr(i, close - i + 1));
          }
        }
        text += s[i];
      }
      // Uses the full length as written, placeholders included, so the count may lie a little
      // above the text really produced.
      if (!spendText(s.size())) return out;  // the text around the parameters
      out.data = std::move(text);
      return out;
    }
    // Parameters are put into values, not into keys. Numbers and booleans pass through unchanged.
    SceneValue out = v;
    if (v.isList()) {
      for (auto& item : out.asList()) item = substitute(item, params);
    } else if (v.isTable()) {
      for (auto& [k, item] : out.asTable()) item = substitute(item, params);
    }
    return out;
  }

  // Checks one flat entry and appends it to the scene. An entry refused for its missing parent is
  // not entered in index_, so its own children are reported as well.
  void buildObject(SceneDescription& out, const std::string& path, const SceneValue& entry) {
    if (index_.contains(path)) return error(placeOf(entry), path, "another object has this path");
    SceneDescription::Object o;
    o.path = path;
    o.line = entry.line;
    o.source = entry.source;
    const size_t slash = path.rfind('/');
    o.name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Catches a path that ends in a slash, such as "Menu/".
    if (o.name.empty()) return error(placeOf(entry), path, "an object's name cannot be empty");
    if (slash != std::string::npos) {
      // For "Menu/List/Row" this looks up "Menu/List". A path without a slash skips the lookup and
      // keeps the default parent.
      const auto parent = index_.find(std::string_view(path).substr(0, slash));
      o.parent = parent == index_.end() ? -1 : parent->second;
      if (o.parent < 0)
        return error(placeOf(entry), path, "its parent " + path.substr(0, slash) + " is not listed before it");
    }
    readPlacement(o, entry);
    for (const auto& [key, value] : entry.asTable()) {
      if (isComponentKey(key)) {
        readComponent(out, o, key, value);
      } else if (!objectKeys().contains(key)) {
        error(placeOf(value), path, "unknown key " + key);
      }
    }
    index_.emplace(o.path, static_cast<int>(out.objects.size()));
    out.objects.push_back(std::move(o));
    // The links were noted while the object had no index yet. It is now the last in the list, so
    // its index can be filled in before they join the others.
    for (auto& link : pendingLinks_) link.object = out.objects.size() - 1;
    links_.insert(links_.end(), pendingLinks_.begin(), pendingLinks_.end());
    pendingLinks_.clear();
  }

  // Gives false both for a missing key and for a value that does not fit, but reports just the
  // second. With a missing key `out` keeps what it held, which is how defaults and the portrait
  // placement show through.
  template <class T>
  bool readKey(const SceneValue& entry, const char* key, const std::string& path, T& out) {
    const SceneValue* v = entry.find(key);
    if (!v) return false;
    std::string problem;
    if (!ValueCodec<T>::decode(*v, out, {}, problem)) {
      error(placeOf(*v), path, std::string(key) + ": " + problem);
      return false;
    }
    return true;
  }

  void readPlacement(SceneDescription::Object& o, const SceneValue& entry) {
    readKey(entry, "active", o.path, o.active);
    readTransform(o.path, entry, o.transform);
    const SceneValue* wide = entry.find("wide");
    if (!wide) return;
    if (!wide->isTable()) return error(placeOf(*wide), o.path, "wide: expects a table of placement keys");
    static const std::set<std::string, std::less<>> placement = {"anchor", "anchorMax", "stretch", "at",
                                                                 "size",   "pivot",     "scale",   "rotation"};
    // Names inside `wide` are checked here because buildObject looks at the object's own keys and
    // does not go into the table.
    for (const auto& [key, value] : wide->asTable()) {
      if (!placement.contains(key)) error(placeOf(value), o.path, "wide: " + key + " is not a placement key");
    }
    // Laid over the portrait placement: what the wide one leaves out stays as it is.
    o.wide = o.transform;
    readTransform(o.path, *wide, *o.wide);
  }

  // The order of reading decides which key wins. `stretch` goes first so that the keys after it
  // can change what it set, and `anchorMax` follows `anchor`, which sets both corners: anchor =
  // "topleft" with anchorMax = [1, 0] spans the top edge from [0, 0] to [1, 0].
  void readTransform(const std::string& path, const SceneValue& entry, Transform& t) {
    bool stretch = false;
    if (readKey(entry, "stretch", path, stretch) && stretch) t.stretchToParent();
    if (const SceneValue* a = entry.find("anchor")) {
      if (!anchorOf(*a, t.anchorMin)) error(placeOf(*a), path, "anchor: expects a side name or [x, y]");
      // Without this, an anchor written in `wide` or next to `stretch` would leave the far corner
      // where it was before.
      t.anchorMax = t.anchorMin;
    }
    readKey(entry, "anchorMax", path, t.anchorMax);
    readKey(entry, "at", path, t.position);
    readKey(entry, "size", path, t.size);
    readKey(entry, "pivot", path, t.pivot);
    // The range is tested before either form is stored. A single number serves both axes, so 2
    // becomes {2, 2}, and a pair goes through readKey. Negative values down to -10 are within the
    // range.
    if (const SceneValue* s = entry.find("scale"); s && !numbersWithin(*s, -kMaxScale, kMaxScale)) {
      // A text scaled up is painted at its drawn size: a large scale costs memory, not only room.
      error(placeOf(*s), path, fmt::format("scale: out of range {} .. {}", -kMaxScale, kMaxScale));
    } else if (s && s->isNumber()) {
      t.scale = {static_cast<float>(s->asNumber()), static_cast<float>(s->asNumber())};
    } else {
      readKey(entry, "scale", path, t.scale);
    }
    readKey(entry, "rotation", path, t.rotation);
  }

  // Anchors run from 0 at the left and top to 1 at the right and bottom. A text has to be one of
  // the nine names; other values have to decode as a point.
  static bool anchorOf(const SceneValue& v, Vec2& out) {
    static const std::map<std::string, Vec2, std::less<>> sides = {
        {"center", {0.5f, 0.5f}}, {"top", {0.5f, 0}},     {"bottom", {0.5f, 1}},
        {"left", {0, 0.5f}},      {"right", {1, 0.5f}},   {"topleft", {0, 0}},
        {"topright", {1, 0}},     {"bottomleft", {0, 1}}, {"bottomright", {1, 1}}};
    if (v.isString()) {
      auto it = sides.find(v.asString());
      if (it == sides.end()) return false;
      out = it->second;
      return true;
    }
    std::string problem;
    return ValueCodec<Vec2>::decode(v, out, {}, problem);
  }

  // Sorts each key of the component's table into order, enabled, a field, or a reference or call
  // list. Fields are checked at once, while references and calls are only noted for checkLinks,
  // since their targets may not be built yet. `order` and `enabled` are taken before the class's
  // own fields, so a field with either name cannot be set from a scene.
  void readComponent(const SceneDescription&, SceneDescription::Object& o, const std::string& className,
                     const SceneValue& written) {
    const ClassDeclaration* d = registry_.find(className);
    if (!d) return error(placeOf(written), o.path, "no component class " + className);
    if (!written.isTable()) return error(placeOf(written), o.path, className + ": expects a table of fields");
    for (const auto& c : o.components) {
      // Compares the declarations themselves, so a class and one derived from it may stand
      // together on one object.
      if (c.declaration == d) return error(placeOf(written), o.path, className + ": listed twice on one object");
    }
    const std::optional<SceneValue> styled = withStyle(o, className, written);
    if (!styled) return;
    const SceneValue& table = *styled;
    SceneDescription::Component c;
    c.declaration = d;
    c.line = table.line;
    c.source = table.source;
    const std::string where = o.path;
    for (const auto& [key, value] : table.asTable()) {
      std::string problem;
      if (key == "order") {
        if (!value.isInt() || value.asInt() < -1000000 || value.asInt() > 1000000) {
          error(placeOf(value), where, className + ": order must be an integer");
        } else {
          c.order = static_cast<int>(value.asInt());
        }
      } else if (key == "enabled") {
        if (!value.isBool())
          error(placeOf(value), where, className + ": enabled must be true or false");
        else
          c.enabled = value.asBool();
      } else if (const FieldDeclaration* f = d->field(key)) {
        // Works on a copy, because nameColours writes the colour's text over its name.
        SceneValue v = value;
        if (!nameColours(v, *f, where, className + "." + key)) continue;
        if (!f->check(v, problem)) error(placeOf(v), where, className + "." + key + ": " + problem);
        // Added even when the check has just failed: the error already keeps the scene from being
        // returned.
        c.values.emplace_back(key, std::move(v));
      } else if (d->reference(key) || d->callList(key)) {
        c.values.emplace_back(key, value);
        pendingLinks_.push_back({0, className, key, nullptr});
      } else {
        error(placeOf(value), where, className + " has no field " + key);
      }
    }
    // Runs after the loop, when it is known whether the table or its style already wrote a
    // `slice`.
    addSlice(c, where);
    o.components.push_back(std::move(c));
  }

  // The component's table with its `style`'s fields under its own.
  std::optional<SceneValue> withStyle(const SceneDescription::Object& o, const std::string& className,
                                      const SceneValue& table) {
    const SceneValue* name = table.find("style");
    if (!name) return table;
    if (!name->isString()) {
      error(placeOf(*name), o.path, className + ".style: names a style of styles = { … }");
      return std::nullopt;
    }
    const auto style = styles_.find(name->asString());
    if (style == styles_.end()) {
      error(placeOf(*name), o.path, className + ".style: no style named " + name->asString());
      return std::nullopt;
    }
    // Begins with the style and lays the component's fields over it: a style { bold = true, size =
    // 12 } and a written size = 20 give bold = true and size = 20. The table as a whole takes the
    // component's place, but fields from the style keep their own line, so their errors point into
    // the style.
    SceneValue out = *style->second;
    out.line = table.line;
    out.source = table.source;
    auto& entries = out.asTable();
    for (const SceneEntry& own : table.asTable()) {
      // `style` itself is left out, or readComponent would look for a field of that name.
      if (own.first == "style") continue;
      auto it =
          std::find_if(entries.begin(), entries.end(), [&](const SceneEntry& kv) { return kv.first == own.first; });
      if (it == entries.end())
        entries.push_back(own);
      else
        it->second = own.second;
    }
    return out;
  }

  // A colour field written with a colour's name takes the colour: false (with the error) for a
  // name no `colors` table defines.
  bool nameColours(SceneValue& v, const FieldDeclaration& f, const std::string& where, const std::string& member) {
    static const std::string one = ValueCodec<Color>::typeName();
    static const std::string list = ValueCodec<std::vector<Color>>::typeName();
    // Fields of other types pass unchanged, so a text field that happens to hold a colour's name
    // keeps its text.
    if (f.type != one && f.type != list) return true;
    auto name = [&](SceneValue& item) {
      // Texts that begin with '#', empty texts and values that are not text are left for the
      // field's own check to judge.
      if (!item.isString() || item.asString().empty() || item.asString().front() == '#') return true;
      const auto it = colors_.find(item.asString());
      if (it == colors_.end()) {
        error(placeOf(item), where, member + ": no colour named " + item.asString() + " (colors = { … } names them)");
        return false;
      }
      item.data = it->second->asString();
      return true;
    };
    if (f.type == one) return name(v);
    bool ok = true;
    if (v.isList()) {
      // name(item) stands before `ok`, so it runs for each item and a list with two unknown names
      // gives two errors.
      for (auto& item : v.asList()) ok = name(item) && ok;
    }
    return ok;
  }

  // A component that shows a picture in nine slices and writes no `slice` takes the margins
  // listed with the picture.
  void addSlice(SceneDescription::Component& c, const std::string& where) {
    const FieldDeclaration* slice = c.declaration->field("slice");
    if (!slice || !c.declaration->field("picture")) return;
    const SceneValue* picture = nullptr;
    for (const auto& [key, value] : c.values) {
      if (key == "slice") return;  // written at the use
      if (key == "picture") picture = &value;
    }
    if (!picture || !picture->isString() || picture->asString().empty()) return;
    const SceneValue* margins = sliceOf(picture->asString());
    if (!margins) return;
    std::string problem;
    // The margins have to pass the same check as a slice written in the scene. The error names the
    // line in the picture table and adds the object that led to it.
    if (!slice->check(*margins, problem)) {
      return error(placeOf(*margins), "", picture->asString() + ": slice: " + problem + " (used by " + where + ")");
    }
    c.values.emplace_back("slice", *margins);
  }

  // Seen from "Menu/List", "." is "Menu/List" itself and "./Row" is "Menu/List/Row". Other paths
  // are taken as full paths.
  static std::string resolve(const std::string& from, const std::string& path) {
    if (path == ".") return from;
    if (path.rfind("./", 0) == 0) return from + "/" + path.substr(2);
    return path;
  }

  // References and calls, now that every object of the scene is known.
  void checkLinks(SceneDescription& out) {
    for (const Link& link : links_) {
      SceneDescription::Object& o = out.objects[link.object];
      for (auto& c : o.components) {
        // readComponent refuses a class listed twice on one object, so the name leads to a single
        // component.
        if (c.declaration->name != link.className) continue;
        for (auto& [key, value] : c.values) {
          if (key != link.member) continue;
          if (const ReferenceDeclaration* r = c.declaration->reference(key))
            checkReference(out, o, *r, value);
          else
            checkCalls(out, o, c.declaration->name + "." + key, value);
        }
      }
    }
  }

  // Gathers pointers to the path texts first, so that a single path and a list go through the same
  // loop. A list reference may also be written as one plain text.
  void checkReference(SceneDescription& out, const SceneDescription::Object& o, const ReferenceDeclaration& r,
                      SceneValue& value) {
    const std::string where = o.path;
    std::vector<SceneValue*> paths;
    if (value.isString()) {
      paths.push_back(&value);
    } else if (r.list && value.isList()) {
      for (auto& item : value.asList()) paths.push_back(&item);
    } else {
      return error(placeOf(value), where,
                   r.name + ": expects " + (r.list ? "a list of object paths" : "an object path"));
    }
    for (SceneValue* p : paths) {
      if (!p->isString()) {
        error(placeOf(*p), where, r.name + ": expects an object path");
        continue;
      }
      const std::string target = resolve(o.path, p->asString());
      const SceneDescription::Object* t = find(out, target);
      if (!t) {
        error(placeOf(*p), where, r.name + ": no object " + target);
        continue;
      }
      // The full path is written back, so a "./" path no longer depends on the object it was
      // written on.
      p->data = target;
      // An empty targetClass asks for no particular component, and a class the registry does not
      // know is not tested either. carries also accepts a component derived from the wanted class.
      if (!r.targetClass.empty() && registry_.find(r.targetClass) && !carries(*t, r.targetClass, registry_)) {
        error(placeOf(*p), where, r.name + ": " + target + " has no " + r.targetClass);
      }
    }
  }

  // Parses each call, resolves its path and checks it against the declarations. A call without a
  // path gets no target here, because runCall picks one when the call is made.
  void checkCalls(SceneDescription& out, const SceneDescription::Object& o, const std::string& member,
                  SceneValue& value) {
    std::vector<SceneValue*> calls;
    if (value.isString()) {
      calls.push_back(&value);
    } else if (value.isList()) {
      for (auto& item : value.asList()) calls.push_back(&item);
    } else {
      return error(placeOf(value), o.path, member + ": expects a list of calls");
    }
    for (SceneValue* c : calls) {
      std::string problem;
      std::optional<CallSpec> call = c->isString() ? parseCallSpec(c->asString(), problem) : std::nullopt;
      if (!call) {
        error(placeOf(*c), o.path, member + ": " + (problem.empty() ? "a call is a text" : problem));
        continue;
      }
      if (!call->path.empty()) {
        const std::string target = resolve(o.path, call->path);
        const SceneDescription::Object* t = find(out, target);
        if (!t) {
          error(placeOf(*c), o.path, member + ": no object " + target);
          continue;
        }
        // `Object` means the screen object itself and not a component on it, so there is nothing
        // to look for among its components.
        if (call->className != "Object" && !carries(*t, call->className, registry_)) {
          error(placeOf(*c), o.path, member + ": " + target + " has no " + call->className);
          continue;
        }
        // Stored with the full path, so the loader finds the target directly.
        std::string text = target + ":" + call->className + "." + call->operation;
        for (const auto& a : call->args) text += " " + a;
        c->data = text;
      }
      if (!checkCallSpec(*call, registry_, problem)) error(placeOf(*c), o.path, member + ": " + problem);
    }
  }

  static bool carries(const SceneDescription::Object& o, std::string_view className,
                      const ComponentRegistry& registry) {
    return std::any_of(o.components.begin(), o.components.end(),
                       [&](const auto& c) { return registry.isA(c.declaration->name, className); });
  }

  // The registry, the error list and the file functions are held by reference, so they must
  // outlive the reader.
  const ComponentRegistry& registry_;
  std::vector<std::string>& errors_;
  const SceneFiles& files_;
  std::vector<std::string> names_;                      // by source: the scene file, then what it read
  std::vector<std::string> including_;                  // the includes being read, outermost first
  std::vector<std::string> included_;                   // every include read
  std::vector<std::unique_ptr<SceneValue>> documents_;  // included files and picture tables
  size_t readBytes_ = 0;
  std::map<std::string, const SceneValue*, std::less<>> templates_;
  std::map<std::string, const SceneValue*, std::less<>> colors_;
  std::map<std::string, const SceneValue*, std::less<>> styles_;
  // By folder, with null for a folder that has no usable table.
  std::map<std::string, const SceneValue*, std::less<>> sliceTables_;
  // By path, so a scene of many objects reads in linear time.
  const SceneDescription::Object* find(const SceneDescription& out, std::string_view path) const {
    const auto it = index_.find(path);
    return it == index_.end() ? nullptr : &out.objects[static_cast<size_t>(it->second)];
  }

  // The expanded objects in the order they will be built; expand fills the list and build reads
  // it.
  std::vector<Flat> flat_;
  bool tooMany_ = false;
  size_t expandedValues_ = 0;
  size_t expandedText_ = 0;
  // From a path to the position in the scene's objects, for the entries accepted so far.
  std::map<std::string, int, std::less<>> index_;
  std::vector<Link> links_;
  // Links of the object being built; they move to links_ once its index is known.
  std::vector<Link> pendingLinks_;
};

}  // namespace

std::optional<SceneDescription> parseSceneFile(std::string_view text, std::string_view fileName,
                                               const ComponentRegistry& registry, std::vector<std::string>& errors,
                                               const SceneFiles& files) {
  // The caller's list may already hold errors from elsewhere, so only its growth from here on
  // decides whether this scene is returned.
  const size_t before = errors.size();
  if (text.size() > kMaxSceneFileBytes) {
    errors.push_back(fmt::format("{}: the file is larger than {} MiB", fileName, kMaxSceneFileBytes >> 20));
    return std::nullopt;
  }
  toml::table root;
  try {
    root = toml::parse(text, fileName);
  } catch (const toml::parse_error& e) {
    errors.push_back(fmt::format("{}:{}: {}", fileName, e.source().begin.line, printable(e.description())));
    return std::nullopt;
  }
  const SceneValue document = fromToml(root);
  std::vector<std::string> own;
  Reader reader(fileName, registry, own, files);
  reader.countRead(text.size());
  reader.readDocument(document, true);
  SceneDescription scene;
  scene.file = std::string(fileName);
  if (const SceneValue* objects = document.find("object")) {
    if (!objects->isList()) {
      reader.error(placeOf(*objects), "", "'object' must be a list of [[object]] tables");
    } else {
      for (const SceneValue& entry : objects->asList()) reader.expand(entry, {}, "", 0);
    }
  }
  // Runs even after errors above, so that one pass shows as many as it can. A colour or style that
  // was refused may then bring a second error where it is used.
  reader.build(scene);
  // Copied after build, because building may still read picture tables, and the sources of their
  // values refer to names added at that point.
  scene.files = reader.names();
  errors.insert(errors.end(), own.begin(), own.end());
  if (errors.size() != before) return std::nullopt;
  return scene;
}

// Splits the text at spaces, with a part in double quotes as one word without its quotes.
// Menu/Play:Label.Show "two words" gives path Menu/Play, class Label, operation Show and the
// single argument: two words.
std::optional<CallSpec> parseCallSpec(std::string_view text, std::string& error) {
  CallSpec call;
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    // Quotes have no escapes, and "" gives an empty argument. A quote counts only at the start of
    // a word, so a"b c" is split into a"b and c".
    if (text[at] == '"') {
      const size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos)
        return (error = "unclosed quote in '" + std::string(text) + "'", std::nullopt);
      words.emplace_back(text.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      const size_t end = std::min(text.find(' ', at), text.size());
      words.emplace_back(text.substr(at, end - at));
      at = end;
    }
  }
  if (words.empty()) return (error = "an empty call", std::nullopt);
  std::string target = words.front();
  // The last colon divides, so a path may hold colons while the class and operation may not.
  // Colons in later words play no part, as just the first word is examined.
  const size_t colon = target.rfind(':');
  if (colon != std::string::npos) {
    call.path = target.substr(0, colon);
    target = target.substr(colon + 1);
  }
  const size_t dot = target.find('.');
  // Refuses a missing dot, nothing before or after it, and an empty path as in ":Label.Show". The
  // first dot divides, so "A.b.c" gives the operation "b.c".
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size() ||
      (colon != std::string::npos && call.path.empty())) {
    return (error = "'" + std::string(text) + "' is not [Path:]Class.Operation", std::nullopt);
  }
  call.className = target.substr(0, dot);
  call.operation = target.substr(dot + 1);
  call.args.assign(words.begin() + 1, words.end());
  return call;
}

// Checks what the declarations can tell without a live component: the class, the operation, and
// the number and form of the arguments. `Object` is answered before the registry is asked, so a
// component class with that name could not be called. runCall depends on these rules, among them
// the single argument of SetActive.
bool checkCallSpec(const CallSpec& call, const ComponentRegistry& registry, std::string& error) {
  if (call.className == "Object") {
    if (call.path.empty())
      return (error = "Object." + call.operation + " needs the object's path (Path:Object.SetActive)", false);
    if (call.operation != "SetActive") return (error = "Object has no operation " + call.operation, false);
    if (call.args.size() != 1 || (call.args[0] != "true" && call.args[0] != "false")) {
      return (error = "Object.SetActive takes true or false", false);
    }
    return true;
  }
  const ClassDeclaration* d = registry.find(call.className);
  if (!d) return (error = "no component class " + call.className, false);
  const OperationDeclaration* op = d->operation(call.operation);
  if (!op) return (error = call.className + " has no operation " + call.operation, false);
  std::string problem;
  if (!op->check(call.args, problem)) return (error = call.className + "." + call.operation + ": " + problem, false);
  return true;
}

}  // namespace unveil
