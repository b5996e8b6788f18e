/*
 * Stores the text, then hands it to SDL on a desktop.
 */
#include "platform/engine/Clipboard.hpp"

#include <SDL.h>

#include "platform/log/Log.hpp"

namespace unveil {

bool Clipboard::copy(std::string_view text) {
  last_ = std::string(text);
  if (!desktop_) return true;
  // SDL needs a null-terminated string, which a view may not be.
  if (SDL_SetClipboardText(last_.c_str()) != 0) {
    log_.warning(std::string("Clipboard: the text could not be copied (") + SDL_GetError() + ")");
    return false;
  }
  return true;
}

}  // namespace unveil
