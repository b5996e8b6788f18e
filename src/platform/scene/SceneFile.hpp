#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Transform.hpp"
#include "platform/scene/SceneValue.hpp"

namespace unveil {

class ComponentRegistry;
struct ClassDeclaration;

// A scene as its file describes it, every template and repeat expanded and every name checked
// against the component declarations: objects in file order (a parent before its children),
// each with its placement and its components' values.
struct SceneDescription {
  struct Component {
    const ClassDeclaration* declaration = nullptr;
    int line = 0;
    std::vector<std::pair<std::string, SceneValue>> values;  // declared members only
    int source = 0;                                          // the file `line` is in (`files`)
    int order = 0;  // start-up and per-frame order among all components (lower first)
    bool enabled = true;
  };
  struct Object {
    std::string path;
    std::string name;
    int parent = -1;  // index of the parent in `objects`; -1 for a root
    int line = 0;
    int source = 0;  // the file `line` is in (`files`)
    bool active = true;
    Transform transform;
    std::optional<Transform> wide;  // its placement on a screen wider than tall, when it has one
    std::vector<Component> components;
  };

  std::string name;
  std::string file;
  // The files the scene was read from, as messages name them: the scene file first, then every
  // file it included and every picture table it used (a value's `source` indexes this).
  std::vector<std::string> files;
  std::vector<Object> objects;

  // "FILE:LINE" of a value, an object or a component.
  std::string where(int source, int line) const;
  int indexOf(std::string_view path) const;
  const Object* object(std::string_view path) const;
};

// Reads a scene file. Every problem is reported as "FILE:LINE: PATH: what is wrong" and the
// scene is refused as a whole (nullopt).
//
// The file is TOML: a list of objects, each written as [[object]] with its `path` ("Menu/Play";
// the parent stands earlier in the file), placement (`anchor` "center" | "top" | "bottom" |
// "left" | "right" | "topleft" | "topright" | "bottomleft" | "bottomright" or [x, y];
// `anchorMax`; `stretch = true`; `at`, `size`, `pivot`, `scale`, `rotation`; and `wide`, a table
// of the same keys that a screen wider than tall lays over these), `active`, and one
// table per component, named after its class, holding its fields, references (object paths)
// and calls ("Class.Operation ARG…" or "Path:Class.Operation ARG…"; `Object.SetActive` shows
// or hides the object at its path). A component table may also carry `order` and `enabled`.
//
// Repeated parts: [[template]] with a `name` and its own [[template.object]] list (path "."
// is the instance itself, other paths are below it) is used by an object with `use = "NAME"`
// and `with = { param = value }`; "{param}" in a text is replaced by the value ("{name}" and
// "{path}" are the instance's own). An object with `repeat = { count = N, from = 1 }` or
// `repeat = { values = [...] }` stands once per number ("{n}", and "{i}" counting from 0),
// moved by `grid = { columns = C, step = [dx, dy] }`.
//
// Shared parts (resolved through `files`, so an overlay folder can replace an included file):
// `include = ["common/Buttons.toml"]` reads files under scenes/ that hold templates, `colors`
// and `styles` (and includes of their own), never objects. `colors = { gold = "#f6d27a" }` names
// colours that any colour field may then be given by name; `[styles]` holds named tables of
// component fields (`caption = { bold = true, color = "gold" }`) that a component table takes
// with `style = "caption"`, its own fields laid over the style's. An image-like component (one
// with `picture` and `slice` fields) that names a picture and writes no `slice` takes the
// margins the picture's folder lists in its `slices.toml` (`ButtonPrimary = [60, 60, 60, 60]`).
struct SceneFiles {
  // Reads a resource file ("scenes/common/Buttons.toml", "UI/slices.toml"): nullopt with
  // `problem` empty when there is no such file, with `problem` set when it cannot be read.
  // May run on a worker thread.
  std::function<std::optional<std::string>(const std::string& resource, std::string& problem)> read;
  // How a resource file is named in messages; the resource name itself when unset.
  std::function<std::string(const std::string& resource)> display;
};
std::optional<SceneDescription> parseSceneFile(std::string_view text, std::string_view fileName,
                                               const ComponentRegistry& registry, std::vector<std::string>& errors,
                                               const SceneFiles& files = {});

// One call as written in a scene or given to the driver: "[PATH:]Class.Operation ARG…".
struct CallSpec {
  std::string path;  // empty: the one live component of the class
  std::string className;
  std::string operation;
  std::vector<std::string> args;
};
std::optional<CallSpec> parseCallSpec(std::string_view text, std::string& error);
// Whether a call names a class, operation and arguments that exist; a path is checked by the caller.
bool checkCallSpec(const CallSpec& call, const ComponentRegistry& registry, std::string& error);

}  // namespace unveil
