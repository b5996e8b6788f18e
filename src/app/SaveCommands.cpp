/*
 * Copies the player store out to a save file, or replaces the store from one, reporting the
 * outcome in text and as an exit status. Both commands get the store through one helper, which
 * returns either a usable store or null with the status already set. Each checks the save file
 * before it opens the store, so a refusal at that point leaves the store unopened.
 */
#include "app/SaveCommands.hpp"

#include <filesystem>
#include <fstream>

#include "app/App.hpp"
#include "game/data/SaveFile.hpp"
#include "platform/log/Log.hpp"
#include "platform/log/Printable.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil {

namespace fs = std::filesystem;
using game::SaveFile;

namespace {

// The store as the game opens it; empty (and the reason said) when it cannot be used.
std::unique_ptr<PlayerStore> openStore(const std::string& storePath, Log& log, std::ostream& err, int& status) {
  // An empty path gives status 2, the same as main returns for a command line that does not parse.
  if (storePath.empty()) {
    err << "unveil: there is no player store: this system gives no data folder; name one with --store\n";
    status = 2;
    return nullptr;
  }
  auto store = PlayerStore::open(storePath, log);
  // Tested ahead of the save state, so a store held by another copy gets its own message and
  // status even if it is also memory-only.
  if (store->inUseElsewhere()) {
    err << "unveil: the player store " << printable(storePath)
        << " is in use by another running copy of the game; close that one first\n";
    status = kStoreInUseStatus;
    return nullptr;
  }
  // A memory-only store is refused because a restore into it would be lost when the process ends.
  if (store->saveState() == SaveState::InMemoryOnly) {
    err << "unveil: the player store " << printable(storePath) << " cannot be used (see above); nothing was done\n";
    status = 1;
    return nullptr;
  }
  return store;
}

// The "see above" in openStore's message relies on the log's lines reaching the console.
LogOptions consoleLog() {
  LogOptions options;
  options.console = true;
  return options;
}

}  // namespace

int exportSave(const std::string& storePath, const std::string& file, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as an
  // existing file and is left alone.
  if (fs::exists(fs::symlink_status(file, ec))) {
    err << "unveil: " << printable(file) << " already exists; nothing was written\n";
    return 1;
  }
  Log log(consoleLog());
  int status = 0;
  auto store = openStore(storePath, log, err, status);
  if (!store) return status;
  const std::string text = SaveFile::write(store->entries(), UNVEIL_VERSION, SaveFile::today());
  // The text goes to a side file in the same folder first, so a write that fails halfway never
  // leaves a partial file under the requested name. A leftover ".part" is truncated and reused.
  const std::string part = file + ".part";
  {
    std::ofstream written(part, std::ios::binary | std::ios::trunc);
    written.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing pushes the buffered bytes out before the stream is tested; otherwise a full disk
    // could go unnoticed until the close. The enclosing block closes the stream before the rename.
    written.flush();
    if (!written) {
      fs::remove(part, ec);
      err << "unveil: " << printable(file) << " cannot be written; nothing was written\n";
      return 1;
    }
  }
  fs::rename(part, file, ec);
  if (ec) {
    fs::remove(part, ec);
    err << "unveil: " << printable(file) << " cannot be made (" << ec.message() << "); nothing was written\n";
    return 1;
  }
  out << "Backed up " << store->entries().size() << " keys of " << printable(storePath) << " to " << printable(file)
      << "\n";
  return 0;
}

int importSave(const std::string& storePath, const std::string& file, std::ostream& out, std::ostream& err) {
  // The file is judged before the store is even opened: a refused one leaves everything as it was.
  const SaveFile::Read read = SaveFile::readFile(file);
  if (!read.ok()) {
    err << "unveil: " << printable(file) << " is not restored: " << printable(read.detail) << "; nothing was changed\n";
    return 1;
  }
  Log log(consoleLog());
  int status = 0;
  auto store = openStore(storePath, log, err, status);
  if (!store) return status;
  std::string error;
  if (!SaveFile::restore(*store, read, SaveFile::now(), error)) {
    err << "unveil: " << printable(file) << " is not restored: " << printable(error) << "\n";
    return 1;
  }
  const game::SaveSummary summary = SaveFile::summarize(read.entries, read.date);
  out << "Restored " << read.entries.size() << " keys from " << printable(file) << " (made " << summary.date
      << " by version " << printable(read.gameVersion) << ") into " << printable(storePath)
      << "; the store as it was is kept beside it\n";
  // These keys are already in the count above: 40 entries with 3 unknown print "Restored 40 keys",
  // then "3 of them".
  if (read.unknownKeys > 0)
    out << read.unknownKeys << " of them this version of the game does not know; they are kept as they came\n";
  return 0;
}

}  // namespace unveil
