#include "game/ui/SaveNotice.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/ShopManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {

namespace {

const char* termOf(StoreNotice::Kind kind) {
  switch (kind) {
    case StoreNotice::Kind::MovedAside: return "SAVE_MOVED_ASIDE_TEXT";
    case StoreNotice::Kind::NotOpened: return "SAVE_NOT_OPENED_TEXT";
    case StoreNotice::Kind::ReadOnly: return "SAVE_READ_ONLY_TEXT";
    case StoreNotice::Kind::DiskFull: return "SAVE_DISK_FULL_TEXT";
    case StoreNotice::Kind::CannotSave: return "SAVE_FAILED_TEXT";
    case StoreNotice::Kind::SavingAgain: return "SAVE_WORKS_AGAIN_TEXT";
  }
  return "SAVE_FAILED_TEXT";
}

std::string filled(std::string text, std::string_view value) {
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

// The file set aside lies next to the saved game, so its own name says enough on a phone's
// screen; the log has the whole path.
std::string shownName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

void SaveNotice::update() {
  ShopManager* window = ShopManager::instance.get();
  if (!window || !window->errorWindow) return;
  const std::vector<StoreNotice> notices = engine().store().takeNotices();
  if (notices.empty()) return;

  std::string text;
  bool onlyGoodNews = true;
  for (const StoreNotice& notice : notices) {
    if (!text.empty()) text += "\n";
    // The translation is plain text and the file's name comes from the disk: neither is markup.
    text += RichText::escape(filled(engine().localization().term(termOf(notice.kind)), shownName(notice.file)));
    onlyGoodNews = onlyGoodNews && notice.kind == StoreNotice::Kind::SavingAgain;
  }
  if (onlyGoodNews)
    window->ShowTransiantNotification_Text(text, SavedAgainSeconds);
  else
    ShopManager::ShowMessage(text);
}

void SaveNotice::declare(Declaration<SaveNotice>& d) { d.field(UNVEIL_MEMBER(SavedAgainSeconds)).range(0.5, 60); }

UNVEIL_REGISTER_COMPONENT(SaveNotice)

}  // namespace unveil::game
