/*
 * Turns scene files into checked descriptions, keeps one cached entry per scene, and builds live
 * objects from a description. The check runs either on demand or in the background, and a
 * background result enters the cache only when that scene is next asked for. A refresh compares
 * the stored texts with the files and replaces the description in place. Command-line overrides
 * stay apart from the cached descriptions and are laid over the file's values during the build, so
 * each rebuild applies them again. Building relies on a parent standing before its children in the
 * description.
 */
#include "platform/scene/SceneLibrary.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Background.hpp"
#include "platform/core/World.hpp"
#include "platform/log/Log.hpp"
#include "platform/log/Printable.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneCalls.hpp"
#include "platform/scene/ValueCodec.hpp"

namespace unveil {

// Only references are kept, so the registry, the resources and the log must outlive the library.
SceneLibrary::SceneLibrary(const ComponentRegistry& registry, Resources& resources, Log& log)
    : registry_(registry), resources_(resources), log_(log) {}

std::optional<std::string> SceneLibrary::readText(std::string_view scene, std::vector<std::string>& errors) {
  std::string problem;
  std::optional<std::string> text = resources_.loadText(fileOf(scene), problem);
  // A file that is there but cannot be read says why (too large, say), not that it is missing.
  if (!text) {
    errors.push_back(
        printable(fileOf(scene) + ": " + (problem.empty() ? "no such scene file in the resources" : problem)));
  }
  return text;
}

// Touches only its arguments, `registry_` and `resources_`, not `scenes_`, which lets a background
// check run it while the calling thread goes on using the map.
std::optional<SceneDescription> SceneLibrary::parse(std::string_view scene, std::string_view text,
                                                    std::vector<std::string>& errors,
                                                    std::vector<FileRead>& reads) const {
  reads.clear();
  SceneFiles files;
  files.read = [this, &reads](const std::string& resource, std::string& problem) {
    std::optional<std::string> got = resources_.readText(resource, problem);
    // A file that was not found is noted too, with no text, so that its later appearance counts as
    // a change in `readsChanged`.
    reads.push_back({resource, got});
    return got;
  };
  std::optional<SceneDescription> d = parseSceneFile(text, fileOf(scene), registry_, errors, files);
  // `parseSceneFile` is given the file name only, so the scene's own name is filled in here.
  if (d) d->name = std::string(scene);
  return d;
}

// Reads each noted file again and compares the optional texts: absent then and absent now is
// equal, while a file that has appeared, vanished or been edited differs. Stops at the first
// difference.
bool SceneLibrary::readsChanged(const std::vector<FileRead>& reads) const {
  return std::any_of(reads.begin(), reads.end(), [&](const FileRead& read) {
    std::string problem;
    return resources_.readText(read.resource, problem) != read.text;
  });
}

void SceneLibrary::readInBackground(const std::vector<std::string>& scenes) {
  for (const auto& scene : scenes) {
    Entry& e = scenes_[scene];
    // Skips a scene already described or under way, so a name listed twice starts one check. It
    // also keeps `source` from being replaced while a running check still views it.
    if (e.description || e.pending.valid()) continue;
    std::vector<std::string> unread;
    std::optional<std::string> text = readText(scene, unread);
    if (!text) {
      // The empty entry is dropped and the message with it; a later `description` call reads the
      // file itself and reports the problem to its own caller.
      scenes_.erase(scene);
      continue;
    }
    e.source = std::move(*text);
    // The text stays in the entry, unchanged until the check is taken; the registry is only read.
    e.pending = std::async(kBackground, [this, scene, text = std::string_view(e.source)] {
                  Checked c;
                  c.description = parse(scene, text, c.errors, c.reads);
                  return c;
                }).share();
  }
}

// The pointer returned leads into the cached entry. `refresh` assigns a new description to the
// same place, so pointers to its objects or values must not be held across a refresh. A failure is
// not cached: the next call reads the file again.
const SceneDescription* SceneLibrary::description(std::string_view scene, std::vector<std::string>& errors) {
  auto it = scenes_.find(scene);
  if (it != scenes_.end() && it->second.pending.valid()) {
    // Waits if the check is still running. The result is copied out before `pending` is reset,
    // since a shared future hands out only a const reference to what it holds.
    Checked c = it->second.pending.get();
    it->second.pending = {};
    if (!c.description) {
      errors.insert(errors.end(), c.errors.begin(), c.errors.end());
      scenes_.erase(it);
      return nullptr;
    }
    it->second.description = std::move(c.description);
    it->second.reads = std::move(c.reads);
  }
  if (it != scenes_.end() && it->second.description) return &*it->second.description;
  std::optional<std::string> text = readText(scene, errors);
  if (!text) return nullptr;
  std::vector<FileRead> reads;
  std::optional<SceneDescription> d = parse(scene, *text, errors, reads);
  if (!d) return nullptr;
  Entry& e = scenes_[std::string(scene)];
  e.description = std::move(d);
  e.source = std::move(*text);
  e.reads = std::move(reads);
  return &*e.description;
}

// An unchanged scene costs a read and a comparison but no parse. True is returned only after a new
// description has been stored, and on every failure the description already there stays.
bool SceneLibrary::refresh(std::string_view scene, std::vector<std::string>& errors) {
  std::vector<std::string> ignored;
  description(scene, ignored);  // a check still under way ends first
  auto it = scenes_.find(scene);
  std::vector<std::string> unread;
  std::optional<std::string> text = readText(scene, unread);
  if (!text) {
    // Said once: the watch reads the file twice a second until it is mended.
    const std::string said = unread.empty() ? std::string() : unread.front();
    if (it == scenes_.end() || it->second.unreadable != said) errors.insert(errors.end(), unread.begin(), unread.end());
    if (it != scenes_.end()) it->second.unreadable = said;
    return false;
  }
  // Forgets the last read failure once the file reads again, so the same failure is reported anew
  // if it comes back.
  if (it != scenes_.end()) it->second.unreadable.clear();
  if (it != scenes_.end() && it->second.source == *text && !readsChanged(it->second.reads)) return false;
  std::vector<FileRead> reads;
  std::optional<SceneDescription> d = parse(scene, *text, errors, reads);
  if (!d) {
    // The broken edit is not read again until a file changes once more.
    if (it != scenes_.end()) {
      // From here `source` and `reads` belong to the refused text while `description` is still the
      // last good one. Do not assume that the two match.
      it->second.source = *text;
      it->second.reads = std::move(reads);
    }
    return false;
  }
  Entry& e = scenes_[std::string(scene)];
  e.description = std::move(d);
  e.source = std::move(*text);
  e.reads = std::move(reads);
  return true;
}

// Splits at the first '=', then at the last ':' and the first '.' to its left, so the value may
// itself hold any of these. "Menu/Play:Label.size=40" gives path "Menu/Play", class "Label", field
// "size" and value text "40". The override is stored only after every check has passed.
bool SceneLibrary::addOverride(std::string_view assignment, std::string& error) {
  const size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) return (error = "--set takes [Path:]Class.Field=VALUE", false);
  Override o;
  o.text = std::string(assignment);
  std::string target(assignment.substr(0, eq));
  const size_t colon = target.rfind(':');
  if (colon != std::string::npos) {
    o.path = target.substr(0, colon);
    target = target.substr(colon + 1);
  }
  const size_t dot = target.find('.');
  // An empty path stands for any object, so a colon with nothing before it is refused rather than
  // taken as that.
  if (dot == std::string::npos || (colon != std::string::npos && o.path.empty())) {
    return (error = "--set takes [Path:]Class.Field=VALUE", false);
  }
  o.className = target.substr(0, dot);
  o.field = target.substr(dot + 1);
  const ClassDeclaration* d = registry_.find(o.className);
  if (!d) return (error = "--set " + o.text + ": no component class " + o.className, false);
  const FieldDeclaration* f = d->field(o.field);
  if (!f) return (error = "--set " + o.text + ": " + o.className + " has no field " + o.field, false);
  std::string problem;
  if (!parseSceneValue(assignment.substr(eq + 1), o.value, problem) || !f->check(o.value, problem)) {
    return (error = "--set " + o.text + ": " + o.className + "." + o.field + ": " + problem, false);
  }
  overrides_.push_back(std::move(o));
  return true;
}

// Used by both `checkOverrides` and `instantiate`, so what is counted in the check is what the
// build will change.
bool SceneLibrary::overrideApplies(const Override& o, const SceneDescription::Object& object,
                                   const SceneDescription::Component& component) const {
  return component.declaration->name == o.className && (o.path.empty() || o.path == object.path);
}

bool SceneLibrary::checkOverrides(const std::vector<std::string>& scenes, std::vector<std::string>& errors) {
  // `errors` may already hold messages from the caller; only those added here decide the result.
  const size_t before = errors.size();
  for (const Override& o : overrides_) {
    size_t found = 0;
    for (const auto& name : scenes) {
      std::vector<std::string> ignored;
      const SceneDescription* d = description(name, ignored);
      if (!d) continue;
      size_t here = 0;
      for (const auto& object : d->objects) {
        for (const auto& c : object.components) here += overrideApplies(o, object, c) ? 1 : 0;
      }
      // The count is per scene: a class on one object in each of three scenes passes with `found`
      // at 3, while two in the same scene is an error.
      if (here > 1) {
        errors.push_back("--set " + o.text + ": " + std::to_string(here) + " objects of " + name + " carry " +
                         o.className + "; name one as Path:" + o.className + "." + o.field);
      }
      found += here;
    }
    if (found == 0) {
      errors.push_back("--set " + o.text + ": no scene has " +
                       (o.path.empty() ? "an object with " + o.className : o.path + " with " + o.className));
    }
  }
  return errors.size() == before;
}

std::shared_ptr<const Resources::Preparation> SceneLibrary::prepareAhead(const SceneDescription& scene) {
  const std::string picturePath = ValueCodec<std::shared_ptr<Picture>>::typeName();
  const std::string pictureList = ValueCodec<std::vector<std::shared_ptr<Picture>>>::typeName();
  const std::string clipPath = ValueCodec<std::shared_ptr<AudioClip>>::typeName();
  const std::string clipList = ValueCodec<std::vector<std::shared_ptr<AudioClip>>>::typeName();
  std::vector<std::string> all;
  std::vector<std::string> shown;
  std::vector<std::string> clips;
  std::vector<char> objectShown(scene.objects.size(), 0);
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    const auto& d = scene.objects[i];
    // One pass is enough because the parent's flag is already set. An active root, its inactive
    // child and that child's active child give 1, 0, 0.
    objectShown[i] = d.active && (d.parent < 0 || objectShown[static_cast<size_t>(d.parent)]);
    for (const auto& c : d.components) {
      for (const auto& [field, value] : c.values) {
        const FieldDeclaration* f = c.declaration->field(field);
        // References and calls share `values` with the fields but have no field declaration, so
        // they are passed over.
        if (!f) continue;
        // An image's own picture is a path it loads itself.
        const bool drawn =
            field == "picture" && (f->type == picturePath || f->type == ValueCodec<ResourcePath>::typeName());
        const bool path = value.isString() && !value.asString().empty();
        // Each picture path goes to one list: `shown` if it is a drawn picture on an enabled
        // component of a shown object, otherwise `all`. Paths inside picture lists go to `all`
        // even on shown objects.
        if (path && (drawn || f->type == picturePath)) {
          (drawn && objectShown[i] && c.enabled ? shown : all).push_back(value.asString());
        } else if (path && f->type == clipPath) {
          clips.push_back(value.asString());
        } else if (value.isList() && (f->type == pictureList || f->type == clipList)) {
          for (const auto& item : value.asList()) {
            if (item.isString() && !item.asString().empty())
              (f->type == clipList ? clips : all).push_back(item.asString());
          }
        }
      }
    }
  }
  return resources_.prepareAhead(std::move(all), std::move(shown), std::move(clips));
}

void SceneLibrary::instantiate(const SceneDescription& scene, World& world) {
  const DecodeContext context{&resources_};
  // `objects[i]` and `components[i][k]` run parallel to the description's objects and their
  // components; the second pass finds its targets by these indices.
  std::vector<ScreenObject*> objects(scene.objects.size(), nullptr);
  std::vector<std::vector<Component*>> components(scene.objects.size());

  // Step one: the whole tree, hidden at its roots, every field set.
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    const auto& d = scene.objects[i];
    ScreenObject& o =
        d.parent < 0 ? world.createObject(d.name) : objects[static_cast<size_t>(d.parent)]->createChild(d.name);
    // Only roots are forced hidden; children take their own flag at once, so showing the root
    // later brings up the tree as the file describes it.
    o.setActive(d.parent < 0 ? false : d.active);
    o.transform() = d.transform;
    if (d.wide) o.setWideTransform(*d.wide);
    objects[i] = &o;
    for (const auto& c : d.components) {
      Component& added = c.declaration->addTo(o);
      added.setExecutionOrder(c.order);
      if (!c.enabled) added.setEnabled(false);
      components[i].push_back(&added);
      auto apply = [&](const std::string& field, const SceneValue& value, const std::string& from) {
        const FieldDeclaration* f = c.declaration->field(field);
        std::string problem;
        // A value that cannot be applied is logged and the build goes on with the next one.
        if (f && !f->apply(added, value, context, problem)) {
          log_.error(printable(from + ": " + d.path + ": " + c.declaration->name + "." + field + ": " + problem));
        }
      };
      for (const auto& [field, value] : c.values) {
        if (c.declaration->field(field)) apply(field, value, scene.where(value.source, value.line));
      }
      // Runs after the file's values so that the override wins; among overrides of the same field,
      // the one added last wins.
      for (const Override& ov : overrides_) {
        if (overrideApplies(ov, d, c)) apply(ov.field, ov.value, "--set " + ov.text);
      }
    }
  }

  // References and calls: every object now exists.
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    const auto& d = scene.objects[i];
    for (size_t k = 0; k < d.components.size(); ++k) {
      const auto& c = d.components[k];
      Component& target = *components[i][k];
      for (const auto& entry : c.values) {
        const std::string& member = entry.first;
        const SceneValue& value = entry.second;
        if (const ReferenceDeclaration* r = c.declaration->reference(member)) {
          std::vector<Trackable*> picked;
          auto pick = [&](const SceneValue& path) {
            const int at = scene.indexOf(path.asString());
            // An unknown path and an object without the wanted component are treated alike: logged
            // and left out, so the assigned list can be shorter than the written one, or empty.
            Trackable* t = at < 0 ? nullptr : r->pick(*objects[static_cast<size_t>(at)]);
            if (!t) {
              log_.error(scene.where(path.source, path.line) + ": " + d.path + ": " + c.declaration->name + "." +
                         member + ": " + path.asString() + " has no " +
                         (r->targetClass.empty() ? "such component" : r->targetClass));
            } else {
              picked.push_back(t);
            }
          };
          if (value.isList()) {
            for (const auto& item : value.asList()) pick(item);
          } else {
            pick(value);
          }
          r->assign(target, picked);
        } else if (const CallsDeclaration* calls = c.declaration->callList(member)) {
          std::vector<std::function<void()>> actions;
          auto bind = [&](const SceneValue& text) {
            std::string problem;
            if (auto spec = parseCallSpec(text.asString(), problem)) {
              actions.push_back(bindCall(world, registry_, std::move(*spec), log_));
            }
          };
          if (value.isList()) {
            for (const auto& item : value.asList()) bind(item);
          } else {
            bind(value);
          }
          calls->assign(target, std::move(actions));
        }
      }
    }
  }

  // Step two: shown in file order; creation, enabling and the first start follow from here.
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    if (scene.objects[i].parent < 0 && scene.objects[i].active) objects[i]->setActive(true);
  }
}

}  // namespace unveil
