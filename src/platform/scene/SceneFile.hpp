#pragma once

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
    int order = 0;         // start-up and per-frame order among all components (lower first)
    bool enabled = true;
  };
  struct Object {
    std::string path;
    std::string name;
    int parent = -1;  // index of the parent in `objects`; -1 for a root
    int line = 0;
    bool active = true;
    Transform transform;
    std::vector<Component> components;
  };

  std::string name;
  std::string file;
  std::vector<Object> objects;

  int indexOf(std::string_view path) const;
  const Object* object(std::string_view path) const;
};

// Reads a scene file. Every problem is reported as "FILE:LINE: PATH: what is wrong" and the
// scene is refused as a whole (nullopt).
//
// The file is TOML: a list of objects, each written as [[object]] with its `path` ("Menu/Play";
// the parent stands earlier in the file), placement (`anchor` "center" | "top" | "bottom" |
// "left" | "right" | "topleft" | "topright" | "bottomleft" | "bottomright" or [x, y];
// `anchorMax`; `stretch = true`; `at`, `size`, `pivot`, `scale`, `rotation`), `active`, and one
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
std::optional<SceneDescription> parseSceneFile(std::string_view text, std::string_view fileName,
                                               const ComponentRegistry& registry, std::vector<std::string>& errors);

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
