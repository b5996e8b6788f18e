#include "platform/store/StoreLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace unveil {

// flock, not fcntl locks: SQLite takes fcntl locks on the store itself, and those belong to the
// whole process, so two stores opened on one file in one process would not keep each other out.
std::unique_ptr<StoreLock> StoreLock::acquire(const std::string& storePath, Outcome& outcome, std::string& error) {
  const std::string path = lockPathFor(storePath);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    outcome = Outcome::Unavailable;
    error = std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    ::close(fd);
    outcome = code == EWOULDBLOCK ? Outcome::InUse : Outcome::Unavailable;
    error = std::strerror(code);
    return nullptr;
  }
  outcome = Outcome::Held;
  return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() {
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace unveil
