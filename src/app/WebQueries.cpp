#include "app/WebQueries.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/Driver.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/net/HttpRequest.hpp"

namespace unveil {

namespace {

Engine* pageEngine = nullptr;
std::unique_ptr<Driver> reader;
std::string answer;
std::shared_ptr<HttpRequest> request;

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

// One GET through the game's own HTTP client, answered by `unveil_http_state`: "in flight", then
// "ok STATUS BYTES" or "error STATUS TEXT". What the game holds is not touched.
extern "C" EMSCRIPTEN_KEEPALIVE void unveil_http_get(const char* url) {
  using namespace unveil;
  if (pageEngine) request = pageEngine->http().get(url);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* unveil_http_state() {
  using namespace unveil;
  if (!request)
    answer = "none";
  else if (!request->done())
    answer = "in flight";
  else if (request->ok())
    answer = "ok " + std::to_string(request->status()) + " " + std::to_string(request->body().size());
  else
    answer = "error " + std::to_string(request->status()) + " " + request->error();
  return answer.c_str();
}
#endif
