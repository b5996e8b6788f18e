#pragma once

#include <memory>
#include <string>

namespace unveil {

// One running game per player store: an exclusive lock on a small file next to the store
// ("<store>.lock"), held as long as this object lives. The system lets go of it when the
// process ends, however it ends, so a crashed game never leaves the store locked. The lock file
// itself stays; it holds nothing.
class StoreLock {
 public:
  enum class Outcome {
    Held,         // this run holds the store
    InUse,        // another running game holds it
    Unavailable,  // no lock file can be made there (a read-only folder); nothing is held
  };

  // Tries once, without waiting. Returns the lock when held; `outcome` says which case it was
  // and `error` what the system said when it was not held.
  static std::unique_ptr<StoreLock> acquire(const std::string& storePath, Outcome& outcome, std::string& error);
  static std::string lockPathFor(const std::string& storePath) { return storePath + ".lock"; }

  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace unveil
