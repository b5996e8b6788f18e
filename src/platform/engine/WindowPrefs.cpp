/*
 * Keeps the window's size, place and two switches in one table of a TOML settings file that may
 * hold other tables too. Reading checks each number by itself, then drops half-set pairs, so
 * callers get both sides of a size or neither. Writing reads the file again, swaps in a new window
 * table and replaces the file by renaming a finished copy over it.
 */
#include "platform/engine/WindowPrefs.hpp"

#include <SDL.h>
#include <fmt/format.h>
#include <toml++/toml.h>

#include <cstdio>
#include <sstream>

#include "platform/log/Log.hpp"
#include "platform/resources/FileReader.hpp"

namespace unveil {

namespace {

constexpr const char* kTable = "window";

// A missing file gives an empty table without a warning, as on a first start; other failures are
// logged.
toml::table readFile(const std::string& file, Log& log) {
  const FileReader::Result read = FileReader::read(file);
  if (!read.ok()) {
    if (read.status != FileReader::Status::Missing)
      log.warning("Window: " + read.problem + "; its settings are ignored");
    return {};
  }
  try {
    return toml::parse(read.text, file);
  } catch (const toml::parse_error& e) {
    log.warning(
        fmt::format("Window: {}:{}: {}; its settings are ignored", file, e.source().begin.line, e.description()));
    return {};
  }
}

// The range is checked on the 64-bit value, so the cast to int cannot cut it.
std::optional<int> whole(const toml::table& t, const char* key, int low, int high, const std::string& file, Log& log) {
  const toml::node* node = t.get(key);
  if (!node) return std::nullopt;
  const std::optional<int64_t> v = node->value<int64_t>();
  if (!v || *v < low || *v > high) {
    log.warning(
        fmt::format("Window: {}: window.{} must be a whole number from {} to {}; it is ignored", file, key, low, high));
    return std::nullopt;
  }
  return static_cast<int>(*v);
}

}  // namespace

WindowPrefs WindowPrefs::read(const std::string& file, Log& log) {
  WindowPrefs prefs;
  if (file.empty()) return prefs;
  const toml::table all = readFile(file, log);
  const toml::table* t = all[kTable].as_table();
  // No such table, or a key of that name that is not a table: the defaults stand, unlogged.
  if (!t) return prefs;
  // With width 200 and height 900, the width is under 240 and refused, and the pair check below
  // then drops the height too.
  prefs.width = whole(*t, "width", kMinSide, kMaxSide, file, log);
  prefs.height = whole(*t, "height", kMinSide, kMaxSide, file, log);
  prefs.x = whole(*t, "x", -kMaxOffset, kMaxOffset, file, log);
  prefs.y = whole(*t, "y", -kMaxOffset, kMaxOffset, file, log);
  // A size is whole or not at all, a place too.
  if (!prefs.width || !prefs.height) prefs.width = prefs.height = std::nullopt;
  if (!prefs.x || !prefs.y) prefs.x = prefs.y = std::nullopt;
  prefs.fullscreen = (*t)["fullscreen"].value_or(false);
  prefs.backgroundSound = (*t)["backgroundSound"].value_or(false);
  return prefs;
}

bool WindowPrefs::write(const std::string& file, Log& log) const {
  if (file.empty()) return false;
  toml::table all = readFile(file, log);
  toml::table t;
  if (width && height) {
    t.insert_or_assign("width", *width);
    t.insert_or_assign("height", *height);
  }
  if (x && y) {
    t.insert_or_assign("x", *x);
    t.insert_or_assign("y", *y);
  }
  t.insert_or_assign("fullscreen", fullscreen);
  t.insert_or_assign("backgroundSound", backgroundSound);
  // The table is replaced, not merged, so a size or place that is unset now also leaves the file.
  all.insert_or_assign(kTable, std::move(t));
  std::ostringstream text;
  text << all << "\n";
  // Through a temporary file, so a crash mid-write leaves the old settings whole.
  const std::string temporary = file + ".window.tmp";
  SDL_RWops* out = SDL_RWFromFile(temporary.c_str(), "wb");
  const std::string body = text.str();
  bool ok = out && SDL_RWwrite(out, body.data(), 1, body.size()) == body.size();
  // Closing comes first in the condition so that it happens even after a short write; it can fail
  // itself, when buffered bytes do not reach the disk.
  if (out) ok = SDL_RWclose(out) == 0 && ok;
  // The old file is touched only once the copy is fully written and closed.
  ok = ok && std::rename(temporary.c_str(), file.c_str()) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    log.warning(fmt::format("Window: could not keep the window's settings in {}; they apply to this run only", file));
  }
  return ok;
}

}  // namespace unveil
