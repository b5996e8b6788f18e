#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/online/EventFile.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class Engine;
}

namespace unveil::game {

// What the main menu's two event components share: one GET of the event file when the menu
// starts, awaited by a delayed routine (no frame ever waits on the network), then the reading of
// the body line by line for one event; with no address set there is no request and no event. A long body is read a slice of lines a frame, so even a
// file of a hundred thousand lines leaves the menu at its frame rate. A failed request and the
// line that stops the reading go to the debug log, nowhere else.
class EventReader {
 public:
  static constexpr int kLinesPerFrame = 2000;

  struct Sink {
    std::vector<std::string>* lines = nullptr;  // every line read, trimmed
    std::vector<std::string>* parts = nullptr;  // the fields of the last line read
    std::function<void(const EventFile::Reading&)> apply;  // each line the event can use, in order
  };

  // `who` names the component in the log lines.
  static Routine fetchAndRead(Engine& engine, std::string url, EventFile::Event event, std::string who, Sink sink);
  // Reads a body that has already come; the same reading as after a fetch.
  static Routine read(Engine& engine, std::string body, std::string source, EventFile::Event event, std::string who,
                      Sink sink);
  // The address as the log shows it: any user name and password in it are left out.
  static std::string shownUrl(const std::string& url);
};

}  // namespace unveil::game
