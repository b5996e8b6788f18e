#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/store/PlayerStore.hpp"
#include "platform/store/StoreFile.hpp"
#include "platform/store/TestDir.hpp"

namespace unveil {
namespace {

constexpr int kKeysPerFrame = 10;
constexpr int kKills = 200;

std::string frameKey(int i) { return "Frame_" + std::to_string(i); }

// The child plays frames forever: each frame writes its number into ten keys (and a string that
// grows with it) and commits, then tells the parent which frame is on disk.
[[noreturn]] void writeFramesUntilKilled(const std::string& path, int reportFd) {
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  for (int frame = store->getInt(frameKey(0)) + 1;; ++frame) {
    for (int i = 0; i < kKeysPerFrame; ++i) store->setInt(frameKey(i), frame);
    store->setString("Trail", std::string(static_cast<size_t>(frame % 512), 't') + std::to_string(frame));
    if (store->commit() && write(reportFd, &frame, sizeof frame) != sizeof frame) std::_Exit(3);
  }
}

int lastReportedFrame(int reportFd, int last) {
  int frame = 0;
  while (read(reportFd, &frame, sizeof frame) == sizeof frame) last = std::max(last, frame);
  return last;
}

// Blocks until the child has committed its first frame; the frame, or 0 when it never did.
int firstReportedFrame(int reportFd) {
  pollfd wait{reportFd, POLLIN, 0};
  int frame = 0;
  if (poll(&wait, 1, 10000) != 1 || read(reportFd, &frame, sizeof frame) != sizeof frame) return 0;
  return frame;
}

// The writing child, killed and reaped however the test leaves the loop.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ > 0) killAndWait();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The wait status of the killed child.
  int killAndWait() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return status;
  }

 private:
  pid_t pid_;
};

// Kills a writing child at random moments and checks after every kill what the next run would
// find. Every other kill is timed from the start of the child, so it may land while the file is
// being opened or recovered; the others are timed from its first commit, so they land among commits
// however busy the machine is.
TEST(PlayerStoreKill, EveryFrameSurvivesAKilledProcessWholeOrNotAtAll) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("kill moments seeded with " + std::to_string(seed));
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> fromStart(0, 15000);
  std::uniform_int_distribution<int> fromFirstCommit(0, 5000);

  int previousFrame = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      writeFramesUntilKilled(path, fds[1]);
    }
    Child child(pid);
    close(fds[1]);
    const bool amongCommits = kill % 2 == 1;
    int committed = 0;
    if (amongCommits) {
      committed = firstReportedFrame(fds[0]);
      ASSERT_GT(committed, 0) << "the child never committed a frame";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(amongCommits ? fromFirstCommit(engine) : fromStart(engine)));
    const int status = child.killAndWait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own at kill " << kill;
    committed = lastReportedFrame(fds[0], committed);
    close(fds[0]);

    SCOPED_TRACE("after kill " + std::to_string(kill));
    // A child killed before it created the file leaves nothing to check yet.
    if (std::filesystem::exists(path)) {
      ASSERT_EQ(test::StoreFile(path).queryText("PRAGMA integrity_check"), "ok");
    }
    Log log(test::quietLog());
    auto store = PlayerStore::open(path, log);
    ASSERT_TRUE(log.allCaptured().empty()) << log.allCaptured().front().text;
    const int frame = store->getInt(frameKey(0));
    for (int i = 1; i < kKeysPerFrame; ++i) ASSERT_EQ(store->getInt(frameKey(i)), frame) << "a frame was cut";
    if (frame > 0) {
      const std::string trail = store->getString("Trail");
      ASSERT_EQ(trail, std::string(static_cast<size_t>(frame % 512), 't') + std::to_string(frame));
    }
    ASSERT_GE(frame, committed) << "a frame whose commit had returned was lost";
    ASSERT_GE(frame, previousFrame);
    previousFrame = frame;
  }
  RecordProperty("frames", previousFrame);
}

}  // namespace
}  // namespace unveil
