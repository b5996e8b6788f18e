#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Problem.hpp"
#include "ResourceFolder.hpp"
#include "game/data/DataReader.hpp"

namespace unveil::content {

// What the game needs of its question file "MyData": one question per LF-separated line,
// 11 "/"-separated fields, a unique decimal image id with a picture, and names stored in
// the form the answer check compares against.
class QuestionFileRules {
 public:
  // Exactly the fields the game reads: it ignores any more, which a '/' in a name would add.
  static constexpr std::size_t kFieldCount = game::DataReader::kFieldCount;
  static constexpr std::size_t kMaxTileLetters = 12;

  // A line the game can show: 11 fields and an image id it can read, not used before.
  struct Question {
    long long id;
    std::size_t line;
    std::vector<std::string> names;  // fields 1 to 10
  };

  QuestionFileRules(const ResourceFolder& resources, std::string displayFile);

  std::vector<Problem> check(std::string_view text);
  // Lines that are not empty (an empty line is reported, not counted).
  std::size_t questionCount() const { return questions_; }
  std::size_t pictureCount() const { return pictures_; }
  const std::vector<Question>& questions() const { return shown_; }
  // Whether every question line is one of questions(): when not, a champion missing from
  // them may just be on a line that is already reported.
  bool everyLineShown() const { return shown_.size() == questions_; }

 private:
  struct Id {
    long long value;
    std::size_t line;
  };

  void checkLine(std::string_view line, std::size_t number, bool last);
  // The id's value, or nothing when the game could not read it or it is used twice.
  std::optional<long long> checkId(std::string_view field, std::size_t number);
  void checkPicture(std::string_view id, std::size_t number);
  void checkName(std::size_t column, std::string_view name, std::size_t number);
  void report(std::size_t number, std::string what);

  const ResourceFolder& resources_;
  std::string file_;
  std::vector<Problem> problems_;
  std::vector<Id> ids_;
  std::vector<Question> shown_;
  std::size_t questions_ = 0;
  std::size_t pictures_ = 0;
};

}  // namespace unveil::content
