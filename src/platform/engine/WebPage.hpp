#pragma once

namespace unveil::web {

// Writes the page's own files (the player store, the log, the platform's settings) back to the
// browser's storage (IndexedDB). A write asked for while one runs follows it. Browser build only.
void keepPrefFiles();

}  // namespace unveil::web
