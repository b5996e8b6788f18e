#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/AnswerCheck.hpp"

namespace unveil {
class Log;
class Resources;
}  // namespace unveil

namespace unveil::game {

// Reads the question file: one question a line, fields cut at '/'. Field 0 is the image id
// (a decimal integer that also names the picture "ChampSkills_NEW/<id>"), fields 1 to 10 the
// champion's name in English, Portuguese, Polish, Spanish, Turkish, Hungarian, Greek, Korean,
// Chinese and Japanese. Lines end at '\n' only: a '\r' before it stays in the last field.
//
// Every read loads the file again (nothing is cached), but only the wanted line is copied,
// so a level load stays a single linear scan of the text however long the file grows.
class DataReader {
 public:
  static constexpr std::string_view kQuestionFile = "MyData";
  static constexpr std::string_view kSkillsPicturePrefix = "ChampSkills_NEW/";
  // A usable question line has at least this many fields; later ones are ignored.
  static constexpr size_t kFieldCount = 11;

  // Line `index` of the text resource `FileName`, or nothing when the file is missing or
  // `index` is negative or at/after the last line. `LenSize`, when given, receives the file's
  // line count (a final line feed adds one empty line; 0 for a file that could not be read).
  static std::optional<std::string> GetLine(Resources& resources, std::string_view FileName, int index,
                                            int* LenSize = nullptr);
  // The lines of a question file's text as every read here cuts them: at each '\n' and
  // nothing else (a final line feed leaves one empty line after it). The content checker
  // cuts with this too, so it sees the lines the game sees.
  static std::vector<std::string_view> Lines(std::string_view text);
  // The fields of `line` cut at '/' (empty fields count); nothing for nothing.
  static std::optional<std::vector<std::string>> GetLineStr(const std::optional<std::string>& line);
  static std::vector<std::string> GetLineStr(std::string_view line);
  // The whole file, every line cut into fields; empty when the file is missing.
  static std::vector<std::vector<std::string>> GetLines(Resources& resources, std::string_view FileName);

  // One question line, checked: `valid` when the line exists, has at least kFieldCount fields
  // and a decimal image id. `imageId` is 0 for a bad line, which is what reports send then.
  struct Question {
    bool valid = false;
    int imageId = 0;
    std::vector<std::string> fields;  // as cut, even for a short line; empty for a missing one
    int LenSize = 0;                  // the file's line count, as GetLine counts it

    const std::string& field(size_t i) const;  // "" past the end
    const std::string& englishName() const { return field(1); }
    // Fields 1 to 10, the names an answer is judged against.
    AnswerCheck::Names names() const;
  };
  // Reads and checks line `index`; a bad line is logged once here as an error naming the file
  // and the line index, so callers only need to look at `valid`.
  static Question ReadQuestion(Resources& resources, Log& log, std::string_view FileName, int index);

  // The champions' other names: one line per image id, "16/en:HERCULES/tr:HERKÜL", each name
  // after its column's language code and stored as that column stores its names.
  static constexpr std::string_view kAliasFile = "Aliases";
  struct AliasLine {
    int imageId = 0;
    AnswerCheck::Aliases aliases;
    // The entries that name no known language or no name, as written.
    std::vector<std::string> refused;
  };
  // One line of the alias file; nothing when its first field is no image id.
  static std::optional<AliasLine> ParseAliasLine(std::string_view line);
  // The other names of the champion with `imageId`; none when the file or the line is missing.
  // A bad entry is logged and left out, the rest of the line still counts.
  static AnswerCheck::Aliases ReadAliases(Resources& resources, Log& log, std::string_view FileName, int imageId);

  // The skills picture of line `index` ("ChampSkills_NEW/12"), quietly nothing for a missing or
  // bad line (reading the level itself reports it): for decoding a level's picture ahead.
  static std::optional<std::string> SkillsPictureOf(Resources& resources, std::string_view FileName, int index);

  // "-12", "0", "150": an optional '-' and decimal digits within 32 bits, nothing else.
  static std::optional<int> ParseImageId(std::string_view text);
  // The image id of an already cut line for reports: 0 when absent or not decimal.
  static int ImageIdOrZero(const std::vector<std::string>& fields);
};

}  // namespace unveil::game
