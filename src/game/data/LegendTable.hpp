#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unveil {
class Log;
class Resources;
}  // namespace unveil

namespace unveil::game {

// The champions' legend lines, one or two sentences each about who the champion is in their
// legend and where it comes from, shown after a level is over and in the profile's gallery.
// The file is UTF-8 RFC 4180 CSV: the header "Id" and the interface languages by the terms
// table's names, then one row per champion, its image id and a text per language (quoted where
// it holds commas or quotes). Like the question file it is read again at every use: nothing of it
// stays in memory between answers.
class LegendTable {
 public:
  static constexpr std::string_view kLegendFile = "Legends";

  struct Row {
    int line = 0;  // where the row starts in the file, counted from 1
    int imageId = 0;
    std::vector<std::string> texts;  // in the header's language order; "" for one left empty
  };
  struct Parsed {
    std::vector<std::string> languages;  // the header after "Id"
    std::vector<Row> rows;               // the rows that read, in file order
    // What is wrong with the file, each as "line N: what"; the rows it names are left out.
    std::vector<std::string> problems;
  };
  // Cuts a legend file's text as the game reads it; the content checker cuts with this too.
  static Parsed Parse(std::string_view text);

  // The legend of the champion with `imageId` in the interface language `language` (a terms
  // table name: "Turkish"); nothing when the file, the champion's row or the language's text is
  // missing, which is logged as a warning: the game then shows no legend, and nothing else
  // changes.
  static std::optional<std::string> Of(Resources& resources, Log& log, std::string_view FileName, int imageId,
                                       std::string_view language);
};

}  // namespace unveil::game
