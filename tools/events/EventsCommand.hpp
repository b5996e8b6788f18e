#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace unveil::events {

// The unveil-events command line: `check FILE|URL [--player-id ID] [--box-used N] [--fb-given N]`,
// `--help`. It reads an event file with the game's own reader and tells, line by line, what the
// reward box and the social event of the main menu make of it, then where they end for a player.
// Exit status 0 when every line was read, 1 when a line stops the reading, 2 when there is no
// file to read (a bad command, a missing file, a failed request).
class EventsCommand {
 public:
  struct Player {
    std::string id;   // the stored "CurrentPlayerID"
    int boxUsed = 0;  // "BoxUsedSTR" when the menu starts
    int fbGiven = 0;  // "FBEventGivenSTR" when the menu starts
  };

  static int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
  // What the two events make of `body`; true when no line stopped the reading.
  static bool report(std::string body, const Player& player, std::ostream& out);
  static void usage(std::ostream& out);
};

}  // namespace unveil::events
