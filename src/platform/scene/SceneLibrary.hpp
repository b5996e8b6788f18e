#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneFile.hpp"

namespace unveil {

class ComponentRegistry;
class Log;
class Resources;
class World;

// The scene files of the build list ("scenes/<Name>.toml" through the resources, so an overlay
// folder can replace one), read and checked once, and built into the world on each load; and the
// scene values given on the command line (`--set Class.Field=VALUE`, `--set Path:Class.Field=VALUE`),
// laid over the file's values of the scene that holds that object.
class SceneLibrary {
 public:
  SceneLibrary(const ComponentRegistry& registry, Resources& resources, Log& log);

  static std::string fileOf(std::string_view scene) { return "scenes/" + std::string(scene) + ".toml"; }

  // The scene's description, read on first use (or waited for, when `readInBackground` has it
  // under way); null with `errors` filled when the file is missing or broken.
  const SceneDescription* description(std::string_view scene, std::vector<std::string>& errors);
  // Reads the scenes' files now and checks them on a thread of their own, so that the first
  // frame need not wait for scenes that come later.
  void readInBackground(const std::vector<std::string>& scenes);
  // Reads the file again (the `--watch` loop), and the files it includes and the picture tables
  // it uses: true when one of them changed and the scene reads cleanly, so the
  // caller reloads the scene; a broken edit keeps the last good scene and fills `errors`.
  bool refresh(std::string_view scene, std::vector<std::string>& errors);

  // "[Path:]Class.Field=VALUE". False with `error` for an unknown class or field or a value
  // that does not fit; nothing is kept then.
  bool addOverride(std::string_view assignment, std::string& error);
  // Whether every override names an object of some scene of `scenes`, and a class without a path
  // is on one object only in each scene that has it.
  bool checkOverrides(const std::vector<std::string>& scenes, std::vector<std::string>& errors);

  // Builds the scene into the world in two steps: the whole tree hidden with every field set and
  // reference resolved, then the roots shown in file order (the components start from there).
  void instantiate(const SceneDescription& scene, World& world);
  // Starts looking up, on worker threads, every picture the scene's file names, and decoding
  // those it shows at its start (the `picture` of each component on an object shown from its
  // root down) and its sounds; held until the scene is built, so the build decodes nothing.
  // Whatever the scene's own start shows besides is decoded when first drawn.
  std::shared_ptr<const Resources::Preparation> prepareAhead(const SceneDescription& scene);

 private:
  struct Override {
    std::string text;
    std::string path;
    std::string className;
    std::string field;
    SceneValue value;
  };
  // A file a scene file read besides itself (an include, a picture table), as it was then.
  struct FileRead {
    std::string resource;
    std::optional<std::string> text;  // nothing when there was no such file
    friend bool operator==(const FileRead&, const FileRead&) = default;
  };
  struct Checked {
    std::optional<SceneDescription> description;
    std::vector<std::string> errors;
    std::vector<FileRead> reads;
  };
  struct Entry {
    std::optional<SceneDescription> description;
    std::string source;  // the text it was read from
    std::vector<FileRead> reads;
    std::string unreadable;  // why the file last could not be read, once said
    std::shared_future<Checked> pending;
  };
  std::optional<std::string> readText(std::string_view scene, std::vector<std::string>& errors);
  // Reads the scene, noting in `reads` every other file it reads (safe on a worker thread).
  std::optional<SceneDescription> parse(std::string_view scene, std::string_view text, std::vector<std::string>& errors,
                                        std::vector<FileRead>& reads) const;
  // Whether a file the scene read has changed since.
  bool readsChanged(const std::vector<FileRead>& reads) const;
  bool overrideApplies(const Override& o, const SceneDescription::Object& object,
                       const SceneDescription::Component& component) const;

  const ComponentRegistry& registry_;
  Resources& resources_;
  Log& log_;
  std::map<std::string, Entry, std::less<>> scenes_;
  std::vector<Override> overrides_;
};

}  // namespace unveil
