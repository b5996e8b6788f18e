#pragma once

#include <ostream>
#include <string>

namespace unveil {

// `unveil --export-save FILE` and `unveil --import-save FILE`: a save file made from the player
// store, or the store replaced by one, without opening the game. Both hold the store as the game
// does, so neither runs while the game plays on it. The import asks nothing: it replaces the store
// (kept first beside it as "<store>.before-restore-<date>-<time>") or, on any refusal, says why
// and touches nothing. Return the exit status.
int exportSave(const std::string& storePath, const std::string& file, std::ostream& out, std::ostream& err);
int importSave(const std::string& storePath, const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace unveil
