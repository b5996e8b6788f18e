#include "platform/store/StoreLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace unveil {

namespace {

// flock, not fcntl locks: SQLite takes fcntl locks on the store itself, and those belong to the
// whole process, so two stores opened on one file in one process would not keep each other out;
// nor do flock locks and SQLite's meet on the store file.
StoreLock::Outcome lockExclusive(int fd, std::string* error) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return StoreLock::Outcome::Held;
  const int code = errno;
  if (error) *error = std::strerror(code);
  return code == EWOULDBLOCK ? StoreLock::Outcome::InUse : StoreLock::Outcome::Unavailable;
}

// The store file for its lock: read access is enough for flock. Only a regular file; nothing is
// created here.
int openStoreFile(const std::string& storeFile) {
  const int fd = ::open(storeFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sameFile(int a, int b) {
  struct stat one {
  }, other{};
  return ::fstat(a, &one) == 0 && ::fstat(b, &other) == 0 && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

std::unique_ptr<StoreLock> StoreLock::acquire(const std::string& storeFile, Outcome& outcome, std::string& error) {
  const std::string path = lockPathFor(storeFile);
  int lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  Outcome lockFile = Outcome::Unavailable;
  if (lockFd < 0) {
    error = std::strerror(errno);
  } else if ((lockFile = lockExclusive(lockFd, &error)) != Outcome::Held) {
    ::close(lockFd);
    lockFd = -1;
  }
  if (lockFile == Outcome::InUse) {
    outcome = Outcome::InUse;
    return nullptr;
  }
  std::unique_ptr<StoreLock> lock(new StoreLock(lockFd, -1));
  const Outcome file = lock->holdFile(storeFile);
  if (file == Outcome::InUse) {
    outcome = Outcome::InUse;
    error = std::strerror(EWOULDBLOCK);
    return nullptr;
  }
  outcome = lockFd >= 0 || file == Outcome::Held ? Outcome::Held : Outcome::Unavailable;
  if (outcome != Outcome::Held) return nullptr;
  return lock;
}

StoreLock::Outcome StoreLock::holdFile(const std::string& storeFile) {
  const int fd = openStoreFile(storeFile);
  if (fd < 0) return Outcome::Unavailable;
  // A second lock of this run on the file it holds already would be refused by its own first.
  if (fileFd_ >= 0 && sameFile(fd, fileFd_)) {
    ::close(fd);
    return Outcome::Held;
  }
  const Outcome outcome = lockExclusive(fd, nullptr);
  if (outcome != Outcome::Held) {
    ::close(fd);
    return outcome;
  }
  // The file held before (one set aside) has no connection of SQLite open any more.
  if (fileFd_ >= 0) ::close(fileFd_);
  fileFd_ = fd;
  return outcome;
}

StoreLock::~StoreLock() {
  if (fileFd_ >= 0) ::close(fileFd_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace unveil
