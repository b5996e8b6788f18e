/*
 * Fetches the event file and feeds it line by line to a sink, which keeps the lines and carries
 * out the event's decisions. fetchAndRead() passes a good answer on to read(), which alone loops
 * over the lines, and offering() builds the sink for a reward button.
 */
#include "game/online/EventReader.hpp"

#include <memory>

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

// The sink points at the caller's two vectors and refers to the engine, so all three must outlive
// the reading. The offer is held by value, which keeps flagAtStart as it was even after a reset is
// stored.
EventReader::Sink EventReader::offering(Engine& engine, std::vector<std::string>& lines,
                                        std::vector<std::string>& parts, Offer offer,
                                        std::function<void(const EventFile::Reading&)> seen) {
  Sink sink;
  sink.lines = &lines;
  sink.parts = &parts;
  sink.apply = [&engine, offer = std::move(offer), seen = std::move(seen)](const EventFile::Reading& reading) {
    if (seen) seen(reading);
    const EventFile::Decision d = EventFile::decide(reading, offer.flagAtStart, offer.playerId);
    if (d.resetFlag) engine.store().setInt(offer.flagKey, 0);
    if (d.button != EventFile::Decision::Button::Unchanged && offer.button)
      offer.button->setActive(d.button == EventFile::Decision::Button::Show);
  };
  return sink;
}

Routine EventReader::fetchAndRead(Engine& engine, std::string url, EventFile::Event event, std::string who, Sink sink) {
  // A build without an event server is no failure: there is just no event.
  if (url.empty()) {
    engine.log().info(who + ": no event file address set; no event");
    co_return;
  }
  std::shared_ptr<HttpRequest> request = engine.http().get(url);
  co_await request;
  if (!request->ok()) {
    engine.log().warning(who + ": no event file from " + shownUrl(url) + ": " + request->error());
    co_return;
  }
  co_await read(engine, request->body(), shownUrl(url), event, std::move(who), std::move(sink));
}

Routine EventReader::read(Engine& engine, std::string body, std::string source, EventFile::Event event, std::string who,
                          Sink sink) {
  EventFile file(std::move(body));
  // Only `lines` grows during a reading; without this, a second reading would add to the first.
  if (sink.lines) sink.lines->clear();
  EventFile::Line line;
  int slice = 0;
  while (file.next(line)) {
    // Recorded before the line is judged, so the line that stops the reading is the last one in
    // `lines`.
    if (sink.lines) sink.lines->push_back(line.text);
    if (sink.parts) *sink.parts = line.fields;
    const EventFile::Reading reading = EventFile::read(line, event);
    if (reading.stops) {
      engine.log().error(who + ": " + source + " line " + std::to_string(line.number) +
                         " stops the reading: " + reading.problem);
      co_return;
    }
    if (sink.apply) sink.apply(reading);
    // After every 2000 usable lines the rest waits for the next frame; 100,000 lines pause 50
    // times.
    if (++slice == kLinesPerFrame) {
      slice = 0;
      co_await nextFrame();
    }
  }
}

std::string EventReader::shownUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const size_t hostStart = scheme + 3;
  const size_t hostEnd = url.find_first_of("/?#", hostStart);
  // Takes the last at sign before the path, query or fragment, so a password that itself contains
  // one is hidden whole, and one further on in the path is not mistaken for the end of a password.
  const size_t at = url.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
  if (at == std::string::npos || at < hostStart) return url;
  return url.substr(0, hostStart) + "***@" + url.substr(at + 1);
}

}  // namespace unveil::game
