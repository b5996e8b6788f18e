/*
 * Runs the listed calls when the component starts, at once or through a timed invoke, and
 * registers how a scene writes them. The declared range keeps `delay` within 0 to 3600.
 */
#include "platform/scene/StartCalls.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"

namespace unveil {

void StartCalls::onStart() {
  if (delay <= 0)
    runAll();
  else
    invoke("calls", delay, [this] { runAll(); });
}

void StartCalls::runAll() {
  for (const auto& call : calls) call();
}

void StartCalls::declare(Declaration<StartCalls>& d) {
  d.field(UNVEIL_MEMBER(delay)).range(0, 3600);
  d.calls("calls", [](StartCalls& s, std::function<void()> call) { s.calls.push_back(std::move(call)); });
}

UNVEIL_REGISTER_COMPONENT(StartCalls)

}  // namespace unveil
