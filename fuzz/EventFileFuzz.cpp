// The operators' event file as the menu's two events read it: line by line, each line read for the
// reward box and for the social event, and what each reading decides for a stored flag and a
// player id. The reading must walk forward through the body and end.
#include <cstdint>
#include <string>

#include "FuzzSupport.hpp"
#include "game/online/EventFile.hpp"

using namespace unveil;
using game::EventFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(fuzz::text(data, size));
  EventFile file(body);
  EventFile::Line line;
  size_t before = 0;
  int number = 0;
  bool stopped[2] = {false, false};
  while (file.next(line)) {
    if (file.offset() < before || file.offset() > body.size()) fuzz::broken("the reading went back or past the end");
    if (line.number != ++number) fuzz::broken("a line number was skipped");
    if (number > static_cast<int>(body.size()) + 1) fuzz::broken("more lines than bytes");
    before = file.offset();
    for (const EventFile::Event event : {EventFile::Event::RewardBox, EventFile::Event::Social}) {
      bool& done = stopped[event == EventFile::Event::Social];
      if (done) continue;
      const EventFile::Reading reading = EventFile::read(line, event);
      if (reading.stops) {
        if (reading.problem.empty()) fuzz::broken("a reading stopped without a reason");
        done = true;
        continue;
      }
      EventFile::decide(reading, 0, "p-1");
      EventFile::decide(reading, 1, reading.playerId);
    }
    for (const auto& field : line.fields) {
      EventFile::readInteger(field);
      EventFile::quoted(field);
    }
  }
  return 0;
}
