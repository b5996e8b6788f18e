// The player store opened on a file of arbitrary bytes (a damaged disk, a file from elsewhere):
// it must open, keep, set aside or leave alone what it found, take new values and give them back
// after a reopen. The first byte says whether the bytes go to the store file or to its write-ahead
// log beside a sound store.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/PlayerStore.hpp"

using namespace unveil;
namespace fs = std::filesystem;

namespace {

const std::string& soundStore() {
  static const std::string bytes = [] {
    const std::string path = fuzz::scratchDir() + "/sound.db";
    {
      Log log(LogOptions{false, ""});
      auto store = PlayerStore::open(path, log);
      store->setInt("CurrentIP", 120);
      store->setString("PlayerName", "Ayla");
      store->commit();
    }
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
      std::fclose(f);
    }
    if (out.empty()) fuzz::broken("no sound store to start from");
    return out;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = fuzz::scratchDir() + "/run";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const std::string path = dir + "/player.db";
  const bool asWal = size > 0 && (data[0] & 1);
  const std::string_view bytes = size > 0 ? fuzz::text(data + 1, size - 1) : std::string_view{};
  if (asWal) {
    fuzz::writeFile(path, soundStore());
    fuzz::writeFile(path + "-wal", bytes);
  } else {
    fuzz::writeFile(path, bytes);
  }

  Log log(LogOptions{false, ""});
  {
    auto store = PlayerStore::open(path, log);
    store->getInt("CurrentIP");
    store->getString("PlayerName");
    store->hasKey("FirstGame");
    store->isInt("PlayerName");
    store->setInt("CurrentIP", 77);
    store->setString("Fuzz", "kept");
    store->commit();
    store->takeNotices();
    if (store->saveState() != SaveState::Saving) return 0;
  }
  auto again = PlayerStore::open(path, log);
  if (again->getInt("CurrentIP") != 77 || again->getString("Fuzz") != "kept")
    fuzz::broken("a committed frame did not come back after a reopen");
  return 0;
}
