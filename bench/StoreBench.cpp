// Cost of the player store's end-of-frame commit with ten keys changed, at both synchronous
// levels, and proof that reads are served from memory.
//
//   StoreBench [folder] [frames]
//
// The folder (default: the current one) should be on the device the game stores to: a flush to a
// RAM disk costs nothing and would hide the difference between the levels.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.hpp"
#include "platform/store/PlayerStore.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double median;
  double p99;
  double max;
  long overOneMillisecond;  // mostly the commits that checkpoint the write-ahead log into the file
};

Figures figuresOf(std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
  const long slow = std::count_if(micros.begin(), micros.end(), [](double us) { return us > 1000.0; });
  return {at(0.5), at(0.99), micros.back(), slow};
}

unveil::LogOptions quiet() {
  unveil::LogOptions options;
  options.console = false;
  return options;
}

void removeStore(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// One frame the way the game makes them: a purchase touches a balance, a few level keys and a list.
void writeFrame(unveil::PlayerStore& store, int frame) {
  store.setInt("CurrentIP", frame);
  store.setInt("CurrentKeys", frame % 50);
  for (int i = 0; i < 4; ++i) store.setInt("Skill_" + std::to_string(i), (frame + i) % 2);
  store.setInt("TotalUnlockedSkills", frame % 4);
  store.setInt("CurrentLevel", frame / 10);
  store.setInt("isFirstUnlock", frame % 2);
  store.setString("UnlockedIcons", std::to_string(frame % 97) + "/3/7/12/");
}

Figures measureCommits(const std::string& path, unveil::StoreOptions::Sync sync, int frames) {
  removeStore(path);
  unveil::Log log(quiet());
  auto store = unveil::PlayerStore::open(path, log, {sync});
  for (int frame = 0; frame < 100; ++frame) {
    writeFrame(*store, frame);
    store->commit();
  }
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(frames));
  for (int frame = 100; frame < 100 + frames; ++frame) {
    writeFrame(*store, frame);
    const auto start = Clock::now();
    if (!store->commit()) std::fprintf(stderr, "commit failed at frame %d\n", frame);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  store.reset();
  removeStore(path);
  return figuresOf(std::move(micros));
}

// Read system calls this process has made so far, or -1 where the kernel does not say.
long readCalls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value)
    if (name == "syscr:") return value;
  return -1;
}

void measureReads(const std::string& path) {
  removeStore(path);
  unveil::Log log(quiet());
  auto store = unveil::PlayerStore::open(path, log);
  for (int i = 0; i < 300; ++i) store->setInt("ChampionIndex_" + std::to_string(i), i);
  store->setString("UnlockedIcons", "3/7/12/");
  store->commit();
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) keys.push_back("ChampionIndex_" + std::to_string(i));

  constexpr int kReads = 1000000;
  long sum = 0;
  // Reading /proc/self/io makes read calls of its own; they are measured and taken off.
  const long probeStart = readCalls();
  const long probeCost = readCalls() - probeStart;
  const long callsBefore = readCalls();
  const auto start = Clock::now();
  for (int i = 0; i < kReads; ++i) {
    sum += store->getInt(keys[static_cast<size_t>(i) % keys.size()]);
    sum += static_cast<long>(store->getString("UnlockedIcons").size());
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long callsAfter = readCalls();
  std::printf("reads: %d getInt + %d getString in %.1f ms (%.0f ns a pair, checksum %ld)\n", kReads, kReads,
              seconds * 1e3, seconds * 1e9 / kReads, sum);
  if (callsBefore >= 0)
    std::printf("read system calls made during those reads: %ld\n", callsAfter - callsBefore - probeCost);
  store.reset();
  removeStore(path);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::current_path();
  const int frames = argc > 2 ? std::max(100, std::atoi(argv[2])) : 3000;
  const std::string path = (folder / ("store-bench-" + std::to_string(getpid()) + ".db")).string();

  const Figures normal = measureCommits(path, unveil::StoreOptions::Sync::Normal, frames);
  const Figures full = measureCommits(path, unveil::StoreOptions::Sync::Full, frames);
  std::printf("player store commit, one frame with 10 keys changed, %d frames, in %s\n", frames,
              folder.string().c_str());
  std::printf("%-8s %12s %12s %12s %12s\n", "sync", "median us", "p99 us", "max us", "over 1 ms");
  std::printf("%-8s %12.1f %12.1f %12.1f %12ld\n", "NORMAL", normal.median, normal.p99, normal.max,
              normal.overOneMillisecond);
  std::printf("%-8s %12.1f %12.1f %12.1f %12ld\n", "FULL", full.median, full.p99, full.max, full.overOneMillisecond);
  measureReads(path);
  return 0;
}
