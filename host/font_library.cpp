#include "host/font_library.h"

#include "engine/core/log.h"
#include "engine/ui/utf8.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <hb.h>

namespace wb::host {

namespace {

// The build names its fallback faces as one list, separated by colons as a search path is.
std::vector<std::filesystem::path> split_list(std::string_view list) {
  std::vector<std::filesystem::path> paths;
  while (!list.empty()) {
    size_t end = std::min(list.find(':'), list.size());
    if (end > 0) paths.emplace_back(std::string(list.substr(0, end)));
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return paths;
}

// The script of a character; 0 for the characters every script shares (spaces, digits, marks that
// take their base's script), which join the run they stand in.
std::uint32_t script_of(char32_t c) {
  hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), static_cast<hb_codepoint_t>(c));
  if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) return 0;
  return static_cast<std::uint32_t>(s);
}

} // namespace

FontLibrary::FontLibrary(Faces faces) : m_faces(std::move(faces)) {}

FontLibrary::~FontLibrary() {
  for (auto& [face, open] : m_open)
    if (open.font) TTF_CloseFont(open.font);
}

FontLibrary::Faces FontLibrary::installed_faces() {
  return {WORDBLOOM_WORD_FONT, WORDBLOOM_UI_FONT, split_list(WORDBLOOM_FALLBACK_FONTS)};
}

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
  return open(std::string(face), face == k_words ? m_faces.words : m_faces.ui, pixel_size);
}

TTF_Font* FontLibrary::open(const std::string& key, const std::filesystem::path& file, int pixel_size) {
  int size = std::clamp(pixel_size, 1, k_max_size);
  auto it = m_open.find(key);
  if (it == m_open.end()) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) log_error("text: cannot open the '{}' font '{}': {}", key, file.string(), TTF_GetError());
    return m_open.emplace(key, OpenFace{font, size}).first->second.font;
  }
  OpenFace& open = it->second;
  if (open.font && open.size != size) {
    if (TTF_SetFontSize(open.font, size) != 0) {
      log_warning("text: cannot set the '{}' font to {} pixels: {}", key, size, TTF_GetError());
      return nullptr;
    }
    open.size = size;
  }
  return open.font;
}

TTF_Font* FontLibrary::fallback_for(char32_t c, int pixel_size) {
  for (size_t i = 0; i < m_faces.fallbacks.size(); ++i) {
    TTF_Font* font = open("fallback " + std::to_string(i), m_faces.fallbacks[i], pixel_size);
    if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return font;
  }
  return nullptr;
}

std::vector<FontLibrary::Run> FontLibrary::runs(std::string_view font_name, int pixel_size, std::string_view line) {
  std::vector<Run> runs;
  TTF_Font* own = font(font_name, pixel_size);
  if (!own) return runs;
  for (char32_t c : utf8::decode(line)) {
    const std::uint32_t script = script_of(c);
    std::string encoded = utf8::encode(std::u32string_view(&c, 1));
    // A shared character stays in the run it follows when that face has it, so that a space or a
    // joiner between letters of another script does not break their shaping.
    if (!runs.empty() && script == 0 && TTF_GlyphIsProvided32(runs.back().font, static_cast<Uint32>(c))) {
      runs.back().text += encoded;
      continue;
    }
    TTF_Font* face = own;
    if (!TTF_GlyphIsProvided32(own, static_cast<Uint32>(c)))
      if (TTF_Font* other = fallback_for(c, pixel_size)) face = other;
    if (!runs.empty() && runs.back().font == face && (runs.back().script == script || runs.back().script == 0)) {
      runs.back().text += encoded;
      if (script != 0) runs.back().script = script;
      continue;
    }
    runs.push_back(Run{face, std::move(encoded), script});
  }
  return runs;
}

void FontLibrary::shape(const Run& run) {
  // Without a script the shaper treats every text as Latin: Devanagari would keep its vowel signs
  // after their consonants and its conjuncts apart.
  hb_script_t script = run.script ? static_cast<hb_script_t>(run.script) : HB_SCRIPT_UNKNOWN;
  char tag[5] = {};
  hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
  TTF_SetFontScriptName(run.font, run.script ? tag : "Zzzz");
  TTF_SetFontDirection(run.font, hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL ? TTF_DIRECTION_RTL
                                                                                                : TTF_DIRECTION_LTR);
}

int FontLibrary::width_of(std::string_view font_name, int pixel_size, std::string_view text) {
  int widest = 0;
  while (true) {
    size_t end = std::min(text.find('\n'), text.size());
    int width = 0;
    for (const Run& run : runs(font_name, pixel_size, text.substr(0, end))) {
      shape(run);
      int w = 0;
      if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, nullptr) == 0) width += w;
    }
    widest = std::max(widest, width);
    if (end == text.size()) return widest;
    text.remove_prefix(end + 1);
  }
}

size_t FontLibrary::open_count() const {
  return static_cast<size_t>(std::count_if(m_open.begin(), m_open.end(), [](const auto& e) { return e.second.font; }));
}

} // namespace wb::host
