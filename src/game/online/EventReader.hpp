#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/online/EventFile.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class Engine;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// What the main menu's two event components share: one GET of the event file when the menu
// starts, awaited by a delayed routine (no frame ever waits on the network), then the reading of
// the body line by line for one event; with no address set there is no request and no event. A long body is read a
// slice of lines a frame, so even a file of a hundred thousand lines leaves the menu at its frame rate. A failed
// request and the line that stops the reading go to the debug log, nowhere else.
class EventReader {
 public:
  static constexpr int kLinesPerFrame = 2000;

  struct Sink {
    std::vector<std::string>* lines = nullptr;             // every line read, trimmed
    std::vector<std::string>* parts = nullptr;             // the fields of the last line read
    std::function<void(const EventFile::Reading&)> apply;  // each line the event can use, in order
  };

  // A reward the menu offers while its event runs: the stored flag that says the player has
  // collected it, that flag as the menu started with it, the player's event id (the social
  // event's only) and the button that offers it.
  struct Offer {
    std::string flagKey;
    int flagAtStart = 0;
    std::string playerId;
    Ref<ScreenObject> button;
  };
  // The sink of a reward event: the lines and the last line's fields kept in `lines` and `parts`,
  // each reading handed to `seen` (the component's copy of the server's values), then the event's
  // decision applied: a flag reset stored at once, the button shown or hidden.
  static Sink offering(Engine& engine, std::vector<std::string>& lines, std::vector<std::string>& parts, Offer offer,
                       std::function<void(const EventFile::Reading&)> seen);

  // `who` names the component in the log lines.
  static Routine fetchAndRead(Engine& engine, std::string url, EventFile::Event event, std::string who, Sink sink);
  // Reads a body that has already come; the same reading as after a fetch.
  static Routine read(Engine& engine, std::string body, std::string source, EventFile::Event event, std::string who,
                      Sink sink);
  // The address as the log shows it: any user name and password in it are left out.
  static std::string shownUrl(const std::string& url);
};

}  // namespace unveil::game
