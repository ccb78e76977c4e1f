/*
 * Edits a single line of text, held as code points with a caret index between them, and converts
 * to UTF-8 only at its borders. Text set from code passes through admitted() and replace(), while
 * typed text and keys change m_text in place and then call changed(). Both ways end in
 * show_text(), which brings the text component and placeholder in line. Typing and keys have an
 * effect only while the field is focused.
 */
#include "engine/ui/input_field.h"

#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/utf8.h"

#include <algorithm>

namespace wb {

namespace {
bool is_line_break(char32_t c) { return c == U'\n' || c == U'\r'; }
} // namespace

std::string InputField::text() const { return utf8::encode(m_text); }

// Gives the notice only if the text left after filtering differs from the present one.
void InputField::set_text(const std::string& text) { replace(admitted(utf8::decode(text)), true); }

void InputField::set_text_without_notify(const std::string& text) { replace(admitted(utf8::decode(text)), false); }

void InputField::set_character_limit(int limit) {
  // Zero means no limit, and negative values become zero. Text that is too long is cut without a
  // notice: a limit of 3 turns "abcde" into "abc".
  m_character_limit = std::max(limit, 0);
  if (m_character_limit > 0 && m_text.size() > static_cast<size_t>(m_character_limit))
    replace(m_text.substr(0, static_cast<size_t>(m_character_limit)), false);
}

// The character is passed by reference because the validator may replace it; a returned null
// character rejects it.
bool InputField::admit(std::u32string_view text, size_t position, char32_t& c) const {
  if (is_line_break(c)) return false;
  if (m_validator.value) c = m_validator.value(text, position, c);
  return c != U'\0';
}

// Feeds the validator as if the text were typed from empty, each character at the end of those
// already accepted. Rejected ones do not use up the limit: with a limit of 3 and no validator,
// "a\nbcd" gives "abc".
std::u32string InputField::admitted(std::u32string_view wanted) const {
  std::u32string out;
  for (char32_t c : wanted) {
    if (m_character_limit > 0 && out.size() >= static_cast<size_t>(m_character_limit)) break;
    if (admit(out, out.size(), c)) out.push_back(c);
  }
  return out;
}

void InputField::replace(std::u32string text, bool notify) {
  if (text == m_text) return;
  m_text = std::move(text);
  m_caret = std::min(m_caret, m_text.size());
  // While focused the caret jumps behind the new text; otherwise it is only kept within it.
  if (m_focused.value) m_caret = m_text.size();
  show_text();
  if (notify) m_on_value_changed.invoke(this->text());
}

void InputField::changed() {
  show_text();
  m_on_value_changed.invoke(text());
}

void InputField::set_caret_position(size_t position) {
  m_caret = std::min(position, m_text.size());
  show_text();
}

// Each accepted character gives its own notice, so "ab" typed into an empty field reports "a" and
// then "ab". At the limit the rest is dropped.
void InputField::insert_text(std::string_view utf8_text) {
  if (!m_focused.value || !can_respond()) return;
  for (char32_t c : utf8::decode(utf8_text)) {
    if (m_character_limit > 0 && m_text.size() >= static_cast<size_t>(m_character_limit)) return;
    if (!admit(m_text, m_caret, c)) continue;
    m_text.insert(m_text.begin() + static_cast<std::ptrdiff_t>(m_caret), c);
    ++m_caret;
    changed();
    // A listener may have taken the focus away or rewritten the text.
    if (!m_focused.value) return;
    m_caret = std::min(m_caret, m_text.size());
  }
}

void InputField::apply_key(EditKey key) {
  if (!m_focused.value || !can_respond()) return;
  switch (key) {
  case EditKey::Backspace:
    if (m_caret == 0) return;
    // The caret steps back first and then marks the character to erase: at 3 in "abcd" it becomes
    // 2 and leaves "abd".
    m_text.erase(--m_caret, 1);
    return changed();
  case EditKey::Delete:
    if (m_caret >= m_text.size()) return;
    m_text.erase(m_caret, 1);
    return changed();
  case EditKey::Left: return set_caret_position(m_caret == 0 ? 0 : m_caret - 1);
  // May pass the end by one; set_caret_position clamps it.
  case EditKey::Right: return set_caret_position(m_caret + 1);
  case EditKey::Home: return set_caret_position(0);
  case EditKey::End: return set_caret_position(m_text.size());
  case EditKey::Submit: return unfocus(); // stays selected; a tap focuses it again
  }
}

void InputField::activate() {
  if (!can_respond()) return;
  // A field still selected after Submit has to be focused directly, since selecting the same
  // object again sends nothing.
  if (!is_selected() && EventSystem::of(object().world())) return select(); // on_select focuses
  on_select();
}

void InputField::deactivate() { unfocus(); }

void InputField::on_select() {
  if (!can_respond() || m_focused.value) return;
  m_focused.value = true;
  m_caret = m_text.size();
  show_text();
}

void InputField::on_pointer_click(const PointerEvent&) { activate(); }

void InputField::unfocus() {
  if (!m_focused.value) return;
  // Cleared before the notice, so a listener that calls deactivate() does not cause a second one.
  m_focused.value = false;
  show_text();
  m_on_end_edit.invoke(text());
}

void InputField::set_text_component(Text* t) {
  m_text_component = t;
  show_text();
}

void InputField::set_placeholder(Graphic* p) {
  m_placeholder = p;
  show_text();
}

void InputField::set_hides_text(bool hides) {
  m_hides_text = hides;
  show_text();
}

void InputField::show_text() {
  if (Text* t = m_text_component.get()) {
    std::string shown;
    // One bullet per code point keeps the caret index valid for the masked text.
    if (m_hides_text)
      for (size_t i = 0; i < m_text.size(); ++i) shown += "\u2022";
    t->set_text(m_hides_text ? shown : text());
    t->set_caret(m_focused.value ? static_cast<int>(m_caret) : -1);
  }
  if (Graphic* p = m_placeholder.get()) p->set_enabled(m_text.empty());
}

void InputField::bind(ClassBinder<InputField>& c) {
  // Text and limit may be bound in either order: a later limit cuts the text, a later text is
  // filtered by the limit.
  c.property("text", &InputField::set_text_without_notify);
  c.property("characterLimit", &InputField::set_character_limit);
  c.property("hideText", &InputField::set_hides_text);
  c.field("textComponent", &InputField::m_text_component);
  c.field("placeholder", &InputField::m_placeholder);
  c.notice("onValueChanged", &InputField::m_on_value_changed);
  c.notice("onEndEdit", &InputField::m_on_end_edit);
}

} // namespace wb
