/*
 * Checks the question file line by line, as the game's reader cuts it. Each line must pass the
 * encoding and field count tests before its first field goes to the id check, which also looks up
 * the picture, and the other ten to the name check. Everything found goes through report() into
 * problems_. Lines are taken in file order because a repeated id is recognised from the ids
 * gathered so far.
 */
#include "QuestionFileRules.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>

#include "game/data/DataReader.hpp"
#include "platform/text/Culture.hpp"
#include "platform/text/Utf8.hpp"

namespace unveil::content {

namespace {

// The form a column's names must be stored in: capitals A-Z of limited length, upper case by the
// column's locale, or no rule on case.
enum class Form { Tiles, UpperCase, AsWritten };

// `language` names the column in problems; `locale` is used only for the UpperCase form.
struct Column {
  const char* language;
  const char* locale;
  Form form;
};

// Fields 1 to 10. The answer check upper-cases the player's text by the device's culture
// and compares exactly, so names are stored upper-cased by their own language's rules;
// Greek is compared ignoring case and is kept as written.
constexpr std::array<Column, 10> kColumns{{
    {"English", "en", Form::Tiles},
    {"Portuguese", "pt", Form::UpperCase},
    {"Polish", "pl", Form::UpperCase},
    {"Spanish", "es", Form::UpperCase},
    {"Turkish", "tr", Form::UpperCase},
    {"Hungarian", "hu", Form::UpperCase},
    {"Greek", "el", Form::AsWritten},
    {"Korean", "ko", Form::UpperCase},
    {"Chinese", "zh", Form::UpperCase},
    {"Japanese", "ja", Form::UpperCase},
}};

// size() counts bytes, which equals letters here because only A-Z gets through.
bool isTileName(std::string_view name) {
  return !name.empty() && name.size() <= QuestionFileRules::kMaxTileLetters &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool startsWithPngSignature(const std::filesystem::path& file) {
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::ifstream in(file, std::ios::binary);
  std::array<char, 8> head{};
  if (!in.read(head.data(), head.size())) return false;
  // The cast matters where char is signed: byte 0x89 would otherwise be negative and never equal
  // 0x89. A file shorter than eight bytes has already failed the read.
  return std::equal(head.begin(), head.end(), kSignature.begin(),
                    [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

std::string inQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

QuestionFileRules::QuestionFileRules(const ResourceFolder& resources, std::string displayFile)
    : resources_(resources), file_(std::move(displayFile)) {}

std::vector<Problem> QuestionFileRules::check(std::string_view text) {
  problems_.clear();
  ids_.clear();
  shown_.clear();
  questions_ = pictures_ = 0;
  if (text.empty()) {
    report(0, "question file is empty");
    return problems_;
  }
  // Cut by the game's own reader, so the lines here are the lines it reads.
  const std::vector<std::string_view> lines = game::DataReader::Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    checkLine(lines[i], i + 1, i + 1 == lines.size());
  }
  return problems_;
}

void QuestionFileRules::checkLine(std::string_view line, std::size_t number, bool last) {
  if (line.empty()) {
    report(number, last ? "empty line at the end of the file: the game reads it as one more "
                          "question (remove the final line feed)"
                        : "empty line: the game reads it as a question");
    return;
  }
  // Counted before the tests below, so a line they reject leaves questions() shorter than this
  // count, which is what everyLineShown() looks at.
  ++questions_;
  if (!utf8::isWellFormed(line)) {
    report(number, "line is not valid UTF-8");
    return;
  }
  if (line.find('\r') != std::string_view::npos) {
    report(number,
           "carriage return in the line: the game keeps it as part of a name "
           "(save with LF line endings)");
    // The remaining checks see the line up to its first carriage return, so a CRLF ending is not
    // reported a second time through the last name.
    line = line.substr(0, std::min(line.find('\r'), line.size()));
  }
  const std::vector<std::string> fields = game::DataReader::GetLineStr(line);
  if (fields.size() != kFieldCount) {
    report(number, "has " + std::to_string(fields.size()) + " fields, expected " + std::to_string(kFieldCount) +
                       " (image id and ten names joined by '/'; no name may contain '/')");
    return;
  }
  // A bad id does not stop the names from being checked, so one run reports both.
  const std::optional<long long> id = checkId(fields[0], number);
  for (std::size_t column = 0; column < kColumns.size(); ++column) {
    checkName(column, fields[column + 1], number);
  }
  // Needs only a usable id: a question whose names have problems is still kept.
  if (id) shown_.push_back({*id, number, std::vector<std::string>(fields.begin() + 1, fields.end())});
}

std::optional<long long> QuestionFileRules::checkId(std::string_view field, std::size_t number) {
  if (field.starts_with("\xEF\xBB\xBF")) {
    report(number, "file starts with a byte-order mark; save as UTF-8 without one");
    // Drops the three bytes of the mark so the id behind it can still be read and checked.
    field.remove_prefix(3);
  }
  // The game's own reading of the id decides what it can read.
  const std::optional<int> parsed = game::DataReader::ParseImageId(field);
  if (!parsed) {
    report(number, "image id " + inQuotes(field) + " is not a decimal integer the game can read");
    return std::nullopt;
  }
  // Looks at the sign, not the value, so "-0" is turned away too.
  if (field.front() == '-') {
    report(number, "image id " + inQuotes(field) + " is negative: image ids count up from 0");
    return std::nullopt;
  }
  const long long value = *parsed;
  // "0" alone is fine. "007" is reported but goes on as value 7, while its picture is looked up as
  // "007".
  if (field.size() > 1 && field.front() == '0') {
    report(number, "image id " + inQuotes(field) +
                       " has leading zeros: its picture name and its "
                       "number in the reports would differ");
  }
  // Compares values, so "7" and "07" count as the same id. The search stops at the first match, so
  // a third use also names the line of the first.
  const auto same = std::find_if(ids_.begin(), ids_.end(), [value](const Id& id) { return id.value == value; });
  const bool repeated = same != ids_.end();
  if (repeated) {
    report(number, "image id " + std::to_string(value) + " is already used on line " + std::to_string(same->line));
  }
  ids_.push_back({value, number});
  checkPicture(field, number);
  // The repeat has had its picture checked, but returning nothing keeps it out of questions(),
  // whose ids therefore stay unique.
  if (repeated) return std::nullopt;
  return value;
}

// Takes the id as written in the file, since that spelling is the picture's name. Only a picture
// that passes is counted; the signature test applies to .png files alone.
void QuestionFileRules::checkPicture(std::string_view id, std::size_t number) {
  const std::string name = "ChampSkills_NEW/" + std::string(id);
  const auto picture = resources_.find(name);
  if (!picture) {
    report(number, "no picture " + name + " for image id " + std::string(id) + " (expected " +
                       resources_.display(name + ".png") + ")");
    return;
  }
  if (picture->extension() == ".png" && !startsWithPngSignature(*picture)) {
    report(number, "picture " + resources_.displayOf(*picture) + " is not a PNG file");
    return;
  }
  ++pictures_;
}

void QuestionFileRules::checkName(std::size_t column, std::string_view name, std::size_t number) {
  const Column& spec = kColumns[column];
  const std::string label = std::string(spec.language) + " name";
  if (name.empty()) {
    report(number, label + " is empty");
    return;
  }
  // Does not return: the name goes on to the checks below with its spaces.
  if (name.front() == ' ' || name.back() == ' ') {
    report(number, label + " " + inQuotes(name) + " has spaces at the start or end: players would have to type them");
  }
  if (Culture::toNfc(name) != name) {
    report(number, label + " " + inQuotes(name) + " is not in Unicode NFC");
    // Stops here because the form checks compare exact bytes. An "É" written as E plus a combining
    // accent differs from the single character, and would only bring a second complaint about the
    // same name.
    return;
  }
  switch (spec.form) {
    case Form::Tiles:
      if (!isTileName(name)) {
        report(number, label + " " + inQuotes(name) + " must be 1 to " + std::to_string(kMaxTileLetters) +
                           " letters A-Z (it is shown on "
                           "the letter tiles)");
      }
      break;
    case Form::UpperCase: {
      // The culture-aware upper-casing the answer check applies to what the player types.
      const std::string upper = Culture(spec.locale).toUpper(name);
      if (upper != name) {
        report(number, label + " " + inQuotes(name) + " is not stored upper-cased by " + spec.locale +
                           " rules: expected " + inQuotes(upper));
      }
      break;
    }
    case Form::AsWritten: break;
  }
}

void QuestionFileRules::report(std::size_t number, std::string what) {
  problems_.push_back({file_, number, std::move(what)});
}

}  // namespace unveil::content
