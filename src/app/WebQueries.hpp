#pragma once

namespace unveil {

class Engine;

namespace web {
// The browser build answers the driver's read-only queries from the page (`unveil_query` in
// JavaScript: "text PlayerAnswerText", "rect DoneButton", "get Keys", "scene"), so a test in a
// real browser can find what it plays and read what happened while its input goes through the
// browser. Nothing is changed by a query. `unveil_http_get(url)` and `unveil_http_state()` make
// one request through the game's HTTP client and read how it ended.
void answerQueries(Engine& engine);
}  // namespace web

}  // namespace unveil
