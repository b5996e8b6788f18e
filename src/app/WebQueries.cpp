#include "app/WebQueries.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/Driver.hpp"
#include "platform/engine/Engine.hpp"

namespace unveil {

namespace {

Engine* pageEngine = nullptr;
std::unique_ptr<Driver> reader;
std::string answer;

// The queries that only read; a command that plays (click, wait, set) is refused.
bool readsOnly(std::string_view line) {
  const std::string_view word = line.substr(0, line.find(' '));
  for (std::string_view query : {"text", "shown", "interactable", "alpha", "rect", "image", "get", "has"})
    if (word == query) return true;
  return line == "scene";
}

}  // namespace

void web::answerQueries(Engine& engine) { pageEngine = &engine; }

}  // namespace unveil

extern "C" EMSCRIPTEN_KEEPALIVE const char* unveil_query(const char* line) {
  using namespace unveil;
  answer.clear();
  if (!pageEngine) return "error: the game has not started";
  if (!readsOnly(line)) return "error: only queries are answered here";
  if (!reader) reader = std::make_unique<Driver>(*pageEngine);
  for (const std::string& out : reader->execute(line)) answer += (answer.empty() ? "" : "\n") + out;
  return answer.c_str();
}
#endif
