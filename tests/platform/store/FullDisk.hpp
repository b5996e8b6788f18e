/*
 * Puts a thin SQLite file layer (a VFS) in front of the system's own and makes it the default
 * while the object lives. Opening a file lays a small header before the real file object and gives
 * SQLite a method table whose entries forward to the real methods. Only the write entry looks at
 * the shared full flag and can refuse. Create the object before opening a database, and close
 * every database opened through it before the object goes.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace unveil::test {

// While it lives, every SQLite file opened in this process goes through a disk that the test can
// fill up: then each write fails the way a full disk's does (SQLITE_FULL), and reads go on. It is
// the system's own file layer underneath, so files stay real and readable afterwards.
class FullDisk {
 public:
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    // Starting from a copy keeps the system's functions for deleting, path handling, time and the
    // rest; only what opening needs is replaced.
    vfs_ = *real_;
    // SQLite allocates this many bytes for each file it opens, so the size must cover our header
    // and the real file object behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "unveil-full-disk";
    // open() is static, as a C callback has to be, and finds its object through this pointer.
    vfs_.pAppData = this;
    vfs_.xOpen = &open;
    // The 1 makes it the default, so code that names no VFS goes through it without any change.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDisk() {
    // Open files still point into vfs_ and methods_, so none may be left here. The real layer is
    // registered again to make it the default once more.
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite holds the address of vfs_, and pAppData holds this, so the object must stay where it
  // was built.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  void setFull(bool full) { full_ = full; }

 private:
  // Our header, with the real file right behind it in the same allocation.
  struct File {
    // Must stay the first member: SQLite hands us a sqlite3_file pointer, and the casts to File
    // rely on both having one address.
    sqlite3_file base;
    sqlite3_file* real;
    FullDisk* disk;
  };

  static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<FullDisk*>(vfs->pAppData);
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->disk = disk;
    const int rc = disk->real_->xOpen(disk->real_, name, ours->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. When the real open
    // left it null, ours must be null too, or closing would call into a file that was never
    // opened.
    ours->base.pMethods = ours->real->pMethods ? &disk->methodsFor(*ours->real->pMethods) : nullptr;
    return rc;
  }

  // One table serves all open files and is filled again at each open. The lambdas capture nothing,
  // because SQLite takes plain function pointers; they reach the file's own state through f.
  const sqlite3_io_methods& methodsFor(const sqlite3_io_methods& realMethods) {
    methods_ = realMethods;
    methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
      return real(f)->pMethods->xRead(real(f), b, n, at);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
      // Refuses before anything is passed on, so a refused write leaves no partial data.
      if (reinterpret_cast<File*>(f)->disk->full_) return SQLITE_FULL;
      return real(f)->pMethods->xWrite(real(f), b, n, at);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return real(f)->pMethods->xTruncate(real(f), size);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return real(f)->pMethods->xFileSize(real(f), size);
    };
    methods_.xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); };
    methods_.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return real(f)->pMethods->xCheckReservedLock(real(f), out);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return real(f)->pMethods->xFileControl(real(f), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    // The shared-memory methods, which WAL mode uses, exist from version 2 of the table on. They
    // do not pass through xWrite, so a full disk does not stop them.
    if (realMethods.iVersion >= 2) {
      methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
      };
      methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
      };
      methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
      methods_.xShmUnmap = [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); };
    }
    // Version 3 adds access to memory-mapped pages.
    if (realMethods.iVersion >= 3) {
      methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return real(f)->pMethods->xFetch(real(f), at, n, out);
      };
      methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return real(f)->pMethods->xUnfetch(real(f), at, p);
      };
    }
    return methods_;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  std::atomic<bool> full_{false};
};

}  // namespace unveil::test
