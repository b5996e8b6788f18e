#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unveil::game {

// The event file the operators publish to switch the main menu's reward events on and off: text
// lines cut at each line feed, each trimmed of white space and cut into fields at each comma.
// Field 3 is the reward box's server version, field 4 the player id the social event is meant for
// and field 5 the social event's server version. The game, the operator's checker and the tests
// all read a file through this one class, so none of them can disagree about a line.
//
// Reading goes line by line in file order; the first line an event cannot use stops that event's
// reading there (the lines before keep their effect). A line that is not text (a NUL byte, a
// control character, ill-formed UTF-8) stops both: whatever it held, it was not written for us.
class EventFile {
 public:
  enum class Event { RewardBox, Social };

  // The only version a running event carries; every other value means no event.
  static constexpr int kClientEventVersion = 1;
  // Fields after field 5 carry nothing and are not kept.
  static constexpr size_t kKeptFields = 6;

  struct Line {
    int number = 0;                   // counted from 1
    std::string text;                 // trimmed
    std::vector<std::string> fields;  // the first kKeptFields fields, not trimmed
    size_t fieldCount = 0;            // every field of the line, kept or not
    bool isText = true;
    std::string notText;  // why the line is not text
  };

  // What one line says to one event.
  struct Reading {
    Event event = Event::RewardBox;
    int line = 0;
    bool stops = false;
    std::string problem;  // why the reading stops here
    int version = 0;
    std::string playerId;  // Social only: field 4
  };

  // What an event does with a line it could read. The button is left alone unless a line shows or
  // hides it; a flag reset stores 0 as the collected flag. The flag and the id are the ones read
  // when the event started: a reset during the reading counts at the next start.
  struct Decision {
    enum class Button { Unchanged, Show, Hide };
    Button button = Button::Unchanged;
    bool resetFlag = false;
  };

  explicit EventFile(std::string body);

  // The next line; false after the last one. An empty body is one empty line, and a final line
  // feed leaves an empty line after it.
  bool next(Line& line);
  // How far the reading has come through the body, in bytes.
  size_t offset() const { return at_; }

  static Reading read(const Line& line, Event event);
  static Decision decide(const Reading& reading, int flagAtStart, std::string_view playerId);

  // White space at both ends: ASCII blanks and line ends, and the Unicode space characters.
  static std::string_view trim(std::string_view text);
  // A signed 32-bit decimal: blanks around, an optional sign, digits; nothing else.
  static std::optional<int32_t> readInteger(std::string_view field);
  // A field as the log shows it: printable ASCII as it is, every other byte as \xNN, cut short.
  static std::string quoted(std::string_view field);
  static const char* nameOf(Event event);

 private:
  std::string body_;
  size_t at_ = 0;
  int number_ = 0;
  bool done_ = false;
};

}  // namespace unveil::game
