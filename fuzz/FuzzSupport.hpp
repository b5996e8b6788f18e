#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace unveil {
class Settings;
struct EngineConfig;
}  // namespace unveil

// What every fuzz target needs around the reader it feeds.
namespace unveil::fuzz {

// A folder of this process's own (removed at exit), for readers that take files.
const std::string& scratchDir();
// Writes `bytes` to `path`, replacing it; aborts when it cannot (a broken harness must not pass).
void writeFile(const std::string& path, std::string_view bytes);
// The shipped settings, as the game reads them.
std::shared_ptr<const Settings> shippedSettings();
// The shipped resources folder.
std::string shippedResources();
// A headless engine on the shipped settings and resources that writes nothing to the console
// and opens no sound device.
EngineConfig shippedEngineConfig();
inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }
// A property the reader promises was broken: report it and stop, so libFuzzer keeps the input.
[[noreturn]] void broken(std::string_view what);

}  // namespace unveil::fuzz
