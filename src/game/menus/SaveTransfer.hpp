#pragma once

#include <string>

#include "game/data/SaveFile.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Image;
class LocalizedText;
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// The player's progress in a file of their own, from the settings of either line: "Back up
// progress" writes a save file into the desktop's documents folder and says where; "Restore
// progress" (or a save file dropped on the window, on any screen that has this component) shows
// what the file holds and asks before it replaces the player's progress. A file that is damaged,
// another program's or from a newer game is refused in the interface language, and nothing
// changes. When the store was found damaged at the start, the newest safety copy is offered here
// instead of a new game. A replaced store starts the game anew from its first scene, so every
// screen reads it afresh.
class SaveTransfer : public Component {
  UNVEIL_COMPONENT(SaveTransfer)

 public:
  // Files dropped on the window come with an input, which makes a frame.
  SaveTransfer() { setPace(Pace::OnChange); }
  // The window: the message, what a file holds and, while asking, the button that replaces.
  Ref<ScreenObject> SaveWindow;
  Ref<Text> SaveMessageText;
  Ref<Image> SaveIconImage;
  Ref<ScreenObject> ReplaceButton;
  // The caption of the window's other button: "Close", or "New game" when a safety copy is offered.
  Ref<LocalizedText> CloseLabel;
  // Where backups go and where "Restore progress" looks; empty: the desktop's documents folder.
  std::string folder;

  void BackUpProgress();
  // Offers the newest save file in the folder.
  void RestoreProgress();
  // The player said yes to the file on show.
  void ReplaceProgress();
  void CloseSaveWindow();
  // Shows what the save file at `path` holds and asks, or why it is refused.
  void OfferFile(const std::string& path);

 protected:
  void onStart() override;
  void update() override;

 private:
  std::string saveFolder() const;
  void ask(const SaveSummary& summary, std::string_view questionTerm, std::string_view closeTerm = "CLOSE_TEXT");
  void tell(const std::string& message);
  SaveFile::Read offered_;
};

}  // namespace unveil::game
