#pragma once

#include <memory>
#include <string>

namespace unveil {

// One running game per player store, held as long as this object lives. Two locks make it: one
// on a small file next to the store ("<store>.lock", taken before the store exists and while a
// damaged one is set aside), one on the store file itself. The caller gives the store's path
// with its links resolved, so a symbolic link to the file or to a folder above it meets the same
// lock file; a hard link has a lock file of its own, but it is the same file, whose own lock it
// cannot take. The system lets go of both when the process ends, however it ends, so a crashed
// game never leaves the store locked. The lock file itself stays; it holds nothing.
class StoreLock {
 public:
  enum class Outcome {
    Held,         // this run holds the store
    InUse,        // another running game holds it
    Unavailable,  // neither lock can be made there (a read-only folder, no file yet); nothing is held
  };

  // Tries once, without waiting. Returns the lock when at least one of the two is held; `outcome`
  // says which case it was and `error` what the system said of the lock file when it was not made.
  static std::unique_ptr<StoreLock> acquire(const std::string& storeFile, Outcome& outcome, std::string& error);
  static std::string lockPathFor(const std::string& storeFile) { return storeFile + ".lock"; }

  // Takes the lock on the store file as it is now: once it was made, or made anew after the old one
  // was set aside. InUse when another running game holds that file (a hard link to its store).
  Outcome holdFile(const std::string& storeFile);
  bool holdsLockFile() const { return lockFd_ >= 0; }

  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  StoreLock(int lockFd, int fileFd) : lockFd_(lockFd), fileFd_(fileFd) {}
  int lockFd_;
  // Stays open until the store's database is closed: closing a descriptor of the file would drop
  // the locks SQLite holds on it in this process.
  int fileFd_;
};

}  // namespace unveil
