#include "LabelFitRules.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/TextBlock.hpp"
#include "platform/render/TextEngine.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextSamples.hpp"

namespace unveil::content {

namespace {

// The layout's own tolerance (TextEngine): half a design unit.
constexpr float kSlack = 0.5f;
// The sample text of a label that shows the champions' legend lines.
constexpr std::string_view kLegendSample = "$legend";

std::string units(float v) { return std::to_string(std::lround(v)); }

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

std::string inQuotes(std::string_view text) {
  std::string out = "\"";
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out + "\"";
}

// The settings the game would read from the folder (the canvas and text styles do not depend on
// them, but components read them as they start).
std::shared_ptr<const Settings> settingsOf(const ResourceFolder& resources) {
  std::ifstream in(resources.root() / "settings.toml", std::ios::binary);
  if (!in) return nullptr;
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  auto parsed = Settings::parse(text.str(), "settings.toml", nullptr, errors);
  return parsed ? std::make_shared<const Settings>(*parsed) : nullptr;
}

}  // namespace

LabelFitRules::LabelFitRules(const ResourceFolder& resources) : resources_(resources) {}

void LabelFitRules::setLegends(std::vector<LegendFileRules::Legend> legends, std::string display) {
  legends_ = std::move(legends);
  legendsDisplay_ = std::move(display);
}

std::vector<Problem> LabelFitRules::check(const std::vector<std::string>& scenes) {
  problems_.clear();
  labelPaths_.clear();
  reported_.clear();
  if (scenes.empty()) return problems_;
  EngineConfig config;
  config.headless = true;
  config.consoleLog = false;
  config.realAudio = false;
  config.resourceRoots = {resources_.root().string()};
  config.settings = settingsOf(resources_);
  config.seed = 1;
  Engine engine(config);
  if (!engine.renderer().text().available()) {
    problems_.push_back({resources_.display("scenes"), 0,
                         "no font to lay the labels out with (install fonts-dejavu-core and fonts-wqy-microhei)"});
    return problems_;
  }
  // Without a terms table there is nothing to lay out; the table's own rules say why.
  if (engine.localization().languages().empty()) return problems_;
  std::vector<std::string> errors;
  engine.registerSceneFiles(scenes, errors);
  // Every label in both layouts (the portrait screen, and the wide one where objects may stand at
  // other sizes), at every text size the player can choose: a label grows with it where its
  // rectangle lets it.
  for (const bool wide : {false, true}) {
    wide_ = wide;
    engine.resizeScreen(wide ? 1920 : 1080, wide ? 1080 : 1920);
    for (const int size : Preferences::kTextSizes) {
      engine.preferences().setTextSize(size);
      textSize_ = size;
      for (const std::string& scene : scenes) {
        errors.clear();
        const SceneDescription* description = engine.scenes().description(scene, errors);
        if (description && errors.empty()) checkScene(engine, scene, *description);
      }
    }
  }
  engine.world().clear();
  return problems_;
}

void LabelFitRules::checkScene(Engine& engine, const std::string& scene, const SceneDescription& description) {
  if (!engine.world().loadScene(scene)) return;
  // The first frame builds the scene and starts it; the second lets layouts place their children.
  engine.runFrames(2);
  for (Text* label : engine.world().findComponents<Text>(true)) {
    std::vector<Sample> samples;
    if (const auto* bound = label->object().get<LocalizedText>(); bound && !bound->term().empty()) {
      samples.push_back({bound->term(), true, {}});
    }
    if (const auto* told = label->object().get<TextSamples>()) {
      for (const std::string& term : told->terms()) samples.push_back({term, true, told->values()});
      for (const std::string& text : told->texts()) samples.push_back({text, false, {}});
    }
    if (samples.empty()) continue;
    // The object as the file writes it; one the game made at run time answers to its nearest
    // written parent.
    const SceneDescription::Object* written = nullptr;
    for (const ScreenObject* o = &label->object(); o && !written; o = o->parent()) {
      written = description.object(o->path());
    }
    const int source = written ? written->source : 0;
    const std::string file = resources_.display(source >= 0 && static_cast<size_t>(source) < description.files.size()
                                                    ? description.files[static_cast<size_t>(source)]
                                                    : SceneLibrary::fileOf(scene));
    const std::string key = scene + ":" + label->object().path();
    // On the wide screen only a label that stands at another size can fit otherwise.
    const Rect box = label->object().worldRect();
    const Vec2 size{box.w, box.h};
    if (!wide_) {
      portraitSizes_[key] = size;
    } else if (const auto it = portraitSizes_.find(key); it != portraitSizes_.end() && it->second == size) {
      continue;
    }
    labelPaths_.insert(key);
    checkLabel(engine, *label, samples, file, written ? static_cast<std::size_t>(written->line) : 0);
  }
}

void LabelFitRules::checkLabel(Engine& engine, Text& label, const std::vector<Sample>& samples, const std::string& file,
                               std::size_t line) {
  Localization& terms = engine.localization();
  const std::string where = label.object().path() + (wide_ ? " (wide screen): " : ": ");
  for (const Sample& sample : samples) {
    if (!sample.isTerm && sample.name == kLegendSample) {
      checkLegends(engine, label, file, line);
      continue;
    }
    if (!sample.isTerm) {
      // What the game fills in is the same in every language.
      label.setPlainText(replaceAll(replaceAll(sample.name, "$name", kLongestName), "$number", kLargestNumber));
      if (std::string what = misfit(label); !what.empty()) {
        report({file, line, where + inQuotes(sample.name) + ", every language: " + what});
      }
      continue;
    }
    if (!terms.hasTerm(sample.name)) {
      report({file, line, where + sample.name + ": the terms table has no such term"});
      continue;
    }
    std::vector<std::string> values = sample.values;
    values.resize(std::max<size_t>(values.size(), 4), kLargestNumber);
    for (const std::string& language : terms.languages()) {
      terms.setCurrentLanguage(language);
      label.setPlainText(terms.term(sample.name, {values[0], values[1], values[2], values[3]}));
      if (std::string what = misfit(label); !what.empty()) {
        report({file, line, where + sample.name + ", " + language + ": " + what});
      }
    }
  }
}

// Each legend in its own language, so the text engine breaks its lines as the game does for it.
void LabelFitRules::checkLegends(Engine& engine, Text& label, const std::string& file, std::size_t line) {
  Localization& terms = engine.localization();
  const std::string where = file + ":" + std::to_string(line) + " " + label.object().path();
  for (const LegendFileRules::Legend& legend : legends_) {
    terms.setCurrentLanguage(legend.language);
    label.setPlainText(legend.text);
    if (std::string what = misfit(label); !what.empty()) {
      report(
          {legendsDisplay_, legend.line,
           "image id " + std::to_string(legend.id) + ", " + legend.language + ": does not fit " + where + ": " + what});
    }
  }
}

// A label the game keeps twice under one path (a part rebuilt while its first build waits to go)
// is one label to whoever reads the report, and a label that does not fit at the designed text
// size is told once, not again at every larger one.
void LabelFitRules::report(Problem problem) {
  if (!reported_.insert(problem.text()).second) return;
  if (textSize_ != Preferences::kTextSizes[0]) problem.what += " (text size " + std::to_string(textSize_) + " %)";
  problems_.push_back(std::move(problem));
}

std::string LabelFitRules::misfit(const Text& label) {
  const auto block = label.layout();
  if (!block) return {};
  const TextStyle& style = label.style();
  const Vec2 box = block->box;
  const bool overflows = block->extent.x > box.x + kSlack || block->extent.y > box.y + kSlack;
  if (!block->truncated && !block->brokeWord && !overflows) return {};
  // Best fit shrinks a text until it fits: one that still does not is one that would need less
  // than the smallest size the label allows.
  std::string what = style.bestFit      ? "is shrunk below its minimum size " + std::to_string(style.minSize)
                     : block->truncated ? "is clipped"
                     : block->brokeWord ? "breaks a word between letters"
                                        : "overflows its rectangle";
  what += ": " + inQuotes(label.text()) + " takes " + std::to_string(block->lineCount) +
          (block->lineCount == 1 ? " line of " : " lines of ") + units(block->extent.x) + " x " +
          units(block->extent.y) + " at size " + std::to_string(block->fontSize) + " in " + units(box.x) + " x " +
          units(box.y);
  if (block->truncated) what += ", its last lines cut off";
  if (block->brokeWord) what += ", a word broken between letters";
  return what;
}

}  // namespace unveil::content
