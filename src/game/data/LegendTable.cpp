/*
 * Reads the legend CSV and picks one text out of it by image id and language. Parse takes the
 * languages from the header and splits the lines after it into usable rows and problem messages,
 * so one bad row does not lose the rest. Of parses the whole file, then crosses the language's
 * column with the id's row; Parse's problems are not logged here.
 */
#include "game/data/LegendTable.hpp"

#include <algorithm>
#include <charconv>

#include "platform/log/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/text/CsvReader.hpp"

namespace unveil::game {

namespace {

constexpr std::string_view kIdColumn = "Id";

// Takes only a plain positive decimal that fills the field: "12" gives 12, while "012", "12a" and
// "-3" give nothing. An empty field already fails in from_chars, so front() is not reached on it.
std::optional<int> imageIdOf(std::string_view field) {
  int id = 0;
  const char* end = field.data() + field.size();
  const auto [at, error] = std::from_chars(field.data(), end, id);
  if (error != std::errc() || at != end || id <= 0 || field.front() == '0') return std::nullopt;
  return id;
}

}  // namespace

LegendTable::Parsed LegendTable::Parse(std::string_view text) {
  Parsed parsed;
  CsvReader reader(text);
  std::string problem;
  const auto where = [](int line) { return "line " + std::to_string(line) + ": "; };
  bool header = true;
  while (!reader.atEnd()) {
    const int line = reader.line();
    std::optional<CsvRow> row = reader.next(problem);
    if (!row) {
      parsed.problems.push_back(where(line) + problem);
      // Without a header the languages and the field count are unknown, so no later row could be
      // checked.
      if (header) return parsed;
      continue;
    }
    if (header) {
      header = false;
      if (row->fields.empty() || row->fields.front() != kIdColumn) {
        parsed.problems.push_back(where(line) + "the header must start with \"Id\" and name the languages");
        return parsed;
      }
      parsed.languages.assign(row->fields.begin() + 1, row->fields.end());
      continue;
    }
    if (row->fields.size() == 1 && row->fields.front().empty()) {
      parsed.problems.push_back(where(line) + "an empty line");
      continue;
    }
    const std::optional<int> id = imageIdOf(row->fields.front());
    if (!id) {
      parsed.problems.push_back(where(line) + "\"" + row->fields.front() + "\" is no image id");
      continue;
    }
    // Equal widths give a kept row one text per language, which lets Of index texts by the
    // header's column.
    if (row->fields.size() != parsed.languages.size() + 1) {
      parsed.problems.push_back(where(line) + "has " + std::to_string(row->fields.size()) + " fields, the header " +
                                std::to_string(parsed.languages.size() + 1));
      continue;
    }
    parsed.rows.push_back({row->line, *id, {row->fields.begin() + 1, row->fields.end()}});
  }
  if (header) parsed.problems.push_back(where(1) + "the file is empty");
  return parsed;
}

std::optional<std::string> LegendTable::Of(Resources& resources, Log& log, std::string_view FileName, int imageId,
                                           std::string_view language) {
  const std::string file(FileName);
  const std::optional<std::string> text = resources.loadText(file);
  if (!text) return std::nullopt;  // the resources say which file is missing
  const Parsed parsed = Parse(*text);
  const auto column = std::find(parsed.languages.begin(), parsed.languages.end(), language);
  const auto row =
      std::find_if(parsed.rows.begin(), parsed.rows.end(), [imageId](const Row& r) { return r.imageId == imageId; });
  // The end checks must come before the index. With the header "Id,English,Turkish", Turkish is
  // index 1. If an id occurs twice, the first row wins, even when its text is empty.
  if (column == parsed.languages.end() || row == parsed.rows.end() ||
      row->texts[static_cast<size_t>(column - parsed.languages.begin())].empty()) {
    log.warning(file + ": no legend of image id " + std::to_string(imageId) + " in " + std::string(language) +
                ", none shown");
    return std::nullopt;
  }
  return row->texts[static_cast<size_t>(column - parsed.languages.begin())];
}

}  // namespace unveil::game
