/*
 * Serves text drawing with at most two open SDL_ttf fonts, one per face, resized in place on
 * request. A font name is first reduced to one of the two faces, which is the key into the map of
 * open fonts; the entry there remembers the size last set.
 */
#include "host/font_library.h"

#include "engine/core/log.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace wb::host {

FontLibrary::FontLibrary(Faces faces) : m_faces(std::move(faces)) {}

FontLibrary::~FontLibrary() {
  for (auto& [face, open] : m_open)
    if (open.font) TTF_CloseFont(open.font);
}

FontLibrary::Faces FontLibrary::installed_faces() { return {WORDBLOOM_WORD_FONT, WORDBLOOM_UI_FONT}; }

std::string_view FontLibrary::face_of(std::string_view font_name) {
  if (font_name == k_words) return k_words;
  // An empty name falls to the UI face silently; another unknown name is logged on its first use
  // only, since m_warned keeps it.
  if (font_name != k_ui && !font_name.empty() && !m_warned.contains(font_name)) {
    m_warned.emplace(std::string(font_name), true);
    log_warning("text: no font '{}'; drawing it in the '{}' font", font_name, k_ui);
  }
  return k_ui;
}

TTF_Font* FontLibrary::font(std::string_view font_name, int pixel_size) {
  std::string_view face = face_of(font_name);
  int size = std::clamp(pixel_size, 1, k_max_size);
  auto it = m_open.find(face);
  if (it == m_open.end()) {
    const std::filesystem::path& file = face == k_words ? m_faces.words : m_faces.ui;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) log_error("text: cannot open the '{}' font '{}': {}", face, file.string(), TTF_GetError());
    return m_open.emplace(std::string(face), OpenFace{font, size}).first->second.font;
  }
  OpenFace& open = it->second;
  if (open.font && open.size != size) {
    if (TTF_SetFontSize(open.font, size) != 0) {
      log_warning("text: cannot set the '{}' font to {} pixels: {}", face, size, TTF_GetError());
      return nullptr;
    }
    // Recorded only after the change succeeded, so a failed resize is tried again on the next
    // call.
    open.size = size;
  }
  return open.font;
}

size_t FontLibrary::open_count() const {
  return static_cast<size_t>(std::count_if(m_open.begin(), m_open.end(), [](const auto& e) { return e.second.font; }));
}

} // namespace wb::host
