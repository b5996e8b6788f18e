#pragma once

#include <string>

namespace unveil::web {

// Writes the page's own files (the player store, the log, the platform's settings) back to the
// browser's storage (IndexedDB). A write asked for while one runs follows it. Browser build only.
void keepPrefFiles();
// Whether the page has fetched the files `scene` needs: the page brings them in packages behind
// the first one, which holds the first scene's (web/pre.js).
bool filesArrivedFor(const std::string& scene);
// Where the text field that has the focus is on the canvas, in the page's pixels from the
// canvas's top left: the page keeps it above a phone's keyboard (web/pre.js).
void placeKeyboardField(int x, int y, int width, int height);

}  // namespace unveil::web
