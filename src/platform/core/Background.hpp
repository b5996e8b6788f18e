#pragma once

#include <future>

namespace unveil {

// How work handed to std::async for a worker thread runs: on a thread of its own, or, in the
// browser, whose page has one thread, when its result is first asked for.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackground = std::launch::deferred;
#else
inline constexpr std::launch kBackground = std::launch::async;
#endif

}  // namespace unveil
