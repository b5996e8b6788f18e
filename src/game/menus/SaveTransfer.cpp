/*
 * Writes the player's store to a save file and brings one back, talking to the player through one
 * window that either tells something or asks. The newest file of the folder, a dropped file and a
 * safety copy found at the start each end up in offered_, and ask() shows what it holds. Only
 * ReplaceProgress() writes offered_ into the store, after which the first scene is loaded;
 * CloseSaveWindow() drops the offer and leaves the store alone. ask() builds on tell(), so the
 * window goes back to its plain state before the asking parts are turned on.
 */
#include "game/menus/SaveTransfer.hpp"

#include <filesystem>

#include "game/ui/VersionLabel.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Paths.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace fs = std::filesystem;

std::string SaveTransfer::saveFolder() const { return folder.empty() ? Paths::userFilesDir() : folder; }

void SaveTransfer::BackUpProgress() {
  const std::string into = saveFolder();
  std::string error;
  // An empty path is the sign of failure. Without a folder the export is not tried and `error`
  // stays empty, so the log line below names the missing folder instead.
  const std::string path =
      into.empty() ? std::string()
                   : SaveFile::exportStore(engine().store(), into, VersionLabel::version(), SaveFile::today(), error);
  if (path.empty()) {
    engine().log().error("Backup: no save file was written (" + (into.empty() ? "no folder for it" : error) + ")");
    tell(engine().localization().term("BACKUP_FAILED_TEXT"));
    return;
  }
  engine().log().info("Backup: the progress was written to " + path);
  // The folder and the name on lines of their own: a path has no blank to wrap at.
  const fs::path written(path);
  tell(engine().localization().term("BACKUP_DONE_TEXT") + "\n" + written.parent_path().string() + "/\n" +
       written.filename().string());
}

void SaveTransfer::RestoreProgress() {
  const std::string in = saveFolder();
  // The newest save file of the folder by its time: the one just made, or just brought over.
  fs::path newest;
  fs::file_time_type newestTime{};
  std::error_code ec;
  // With an error code passed in, a folder that cannot be opened gives an empty range instead of
  // an exception, so the player gets the "none found" message.
  for (const auto& entry : fs::directory_iterator(in, ec)) {
    const fs::path& path = entry.path();
    if (path.extension() != SaveFile::kExtension || !entry.is_regular_file(ec)) continue;
    const auto time = entry.last_write_time(ec);
    // The first match is taken whatever its time, because the default newestTime is the file
    // clock's epoch, which may lie after the times of real files. Of files with equal times the
    // first one met stays.
    if (newest.empty() || time > newestTime) {
      newest = path;
      newestTime = time;
    }
  }
  if (newest.empty()) {
    tell(engine().localization().term("RESTORE_NONE_FOUND_TEXT", {in}));
    return;
  }
  OfferFile(newest.string());
}

void SaveTransfer::OfferFile(const std::string& path) {
  // The read replaces any earlier offer even when it is refused, and ReplaceProgress() tests ok()
  // again, so a refused file cannot reach the store.
  offered_ = SaveFile::readFile(path);
  if (!offered_.ok()) {
    engine().log().warning("Restore: " + path + " is refused: " + offered_.detail);
    tell(engine().localization().term(SaveFile::refusalTerm(offered_.refusal)));
    return;
  }
  engine().log().info("Restore: " + path + " holds " + std::to_string(offered_.entries.size()) + " keys");
  ask(SaveFile::summarize(offered_.entries, offered_.date), "RESTORE_ASK_TEXT");
}

void SaveTransfer::ReplaceProgress() {
  // Both ways of ending an offer empty offered_, so a second press finds no entries and just
  // closes the window.
  if (!offered_.ok() || offered_.entries.empty()) return CloseSaveWindow();
  std::string error;
  if (!SaveFile::restore(engine().store(), offered_, SaveFile::now(), error)) {
    engine().log().error("Restore: the progress was not replaced (" + error + ")");
    // The failed offer is dropped and tell() hides the replace button, so another try starts from
    // choosing a file again.
    offered_ = {};
    tell(engine().localization().term("RESTORE_FAILED_TEXT"));
    return;
  }
  engine().log().info("Restore: the progress was replaced by " + std::to_string(offered_.entries.size()) + " keys");
  offered_ = {};
  // Forgotten before the scene loads, or an onStart() there could offer the same copy again over
  // the progress just restored.
  engine().forgetSafetyCopy();
  // Every screen read the old store when it started: the game starts again from its first scene.
  object().world().loadScene(0);
}

void SaveTransfer::CloseSaveWindow() {
  offered_ = {};
  engine().forgetSafetyCopy();
  if (SaveWindow) SaveWindow->setActive(false);
}

void SaveTransfer::onStart() {
  const std::string copy = engine().safetyCopyOffered();
  if (copy.empty()) return;
  PlayerStore::Entries entries;
  std::string error;
  if (!PlayerStore::readCopy(copy, entries, error)) {
    // An unreadable copy is dropped without a message, and the window is not opened.
    engine().forgetSafetyCopy();
    return;
  }
  offered_ = {};
  offered_.entries = std::move(entries);
  // "<store>.daily-YYYY-MM-DD": the day is the name's end.
  offered_.date = copy.substr(copy.size() - 10);
  ask(SaveFile::summarize(offered_.entries, offered_.date), "RESTORE_SAFETY_COPY_TEXT", "RESTORE_NEW_GAME_TEXT");
}

void SaveTransfer::update() {
  // Files dropped together are offered one after the other, so the last one is left on show.
  for (const std::string& path : engine().takeDroppedFiles()) OfferFile(path);
}

void SaveTransfer::ask(const SaveSummary& summary, std::string_view questionTerm, std::string_view closeTerm) {
  const Localization& terms = engine().localization();
  const std::string name = summary.name.empty() ? terms.term("RESTORE_NO_NAME_TEXT") : summary.name;
  const std::string levels = terms.term(
      "RESTORE_LEVELS_TEXT", {std::to_string(summary.singleScreenLevel), std::to_string(summary.gameSceneLevel)});
  const std::string balances =
      terms.term("RESTORE_BALANCES_TEXT", {std::to_string(summary.ip), std::to_string(summary.keys)});
  const std::string text = terms.term(questionTerm) + "\n" + name + "\n" + levels + "\n" + balances + "\n" +
                           terms.term("RESTORE_DATE_TEXT", {summary.date});
  // Must come before the lines below: tell() hides the picture and the replace button and sets the
  // caption to "CLOSE_TEXT", which would undo them.
  tell(text);
  if (SaveIconImage) {
    SaveIconImage->object().setActive(true);
    // An icon number of 0 or less falls back to the first icon: 0 gives "Icons/1", 7 gives
    // "Icons/7".
    SaveIconImage->setPicturePath("Icons/" + std::to_string(summary.icon > 0 ? summary.icon : 1));
  }
  if (ReplaceButton) ReplaceButton->setActive(true);
  if (CloseLabel) CloseLabel->setTerm(std::string(closeTerm));
}

void SaveTransfer::tell(const std::string& message) {
  if (SaveMessageText) SaveMessageText->setPlainText(message);
  if (SaveIconImage) SaveIconImage->object().setActive(false);
  if (ReplaceButton) ReplaceButton->setActive(false);
  if (CloseLabel) CloseLabel->setTerm("CLOSE_TEXT");
  if (SaveWindow) SaveWindow->setActive(true);
}

void SaveTransfer::declare(Declaration<SaveTransfer>& d) {
  d.ref(UNVEIL_MEMBER(SaveWindow));
  d.ref(UNVEIL_MEMBER(SaveMessageText));
  d.ref(UNVEIL_MEMBER(SaveIconImage));
  d.ref(UNVEIL_MEMBER(ReplaceButton));
  d.ref(UNVEIL_MEMBER(CloseLabel));
  d.field(UNVEIL_MEMBER(folder));
  d.op(UNVEIL_MEMBER(BackUpProgress));
  d.op(UNVEIL_MEMBER(RestoreProgress));
  d.op(UNVEIL_MEMBER(ReplaceProgress));
  d.op(UNVEIL_MEMBER(CloseSaveWindow));
  d.op(UNVEIL_MEMBER(OfferFile));
}

UNVEIL_REGISTER_COMPONENT(SaveTransfer)

}  // namespace unveil::game
