/*
 * Passes text to and from SDL's clipboard; a failed set is only logged, and a null read becomes
 * the empty text.
 */
#include "host/sdl_clipboard.h"

#include "engine/core/log.h"

#include <SDL.h>

namespace wb::host {

void SdlClipboard::set_text(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) log_warning("clipboard: cannot set the text: {}", SDL_GetError());
}

std::string SdlClipboard::text() const {
  char* raw = SDL_GetClipboardText();
  std::string text = raw ? raw : "";
  SDL_free(raw);
  return text;
}

} // namespace wb::host
