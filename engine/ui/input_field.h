#pragma once

#include "engine/core/notice.h"
#include "engine/core/registered.h"
#include "engine/ui/edit_key.h"
#include "engine/ui/graphic.h"
#include "engine/ui/not_copied.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <functional>
#include <string>
#include <string_view>

namespace wb {

// A single line of text input. Tapping it (or selecting it) gives it the focus; typed text goes to
// the focused field at the caret; it loses the focus when something else is selected or the text
// is submitted, and then gives its end-edit notice.
//
// Every character about to enter, typed or set by code, is put to the validator with the text so
// far and its place; the validator answers the character to insert, or U'\0' to refuse it. Line
// breaks never enter. A character limit of 0 means none. The changed notice comes whenever the
// text actually changes (once per typed character); set_text_without_notify gives none.
class InputField : public Registered<InputField, Selectable> {
public:
  using Validator = std::function<char32_t(std::u32string_view text, size_t position, char32_t c)>;

  InputField() = default;

  std::string text() const;
  void set_text(const std::string& text);
  void set_text_without_notify(const std::string& text);

  // A hidden field (a passphrase's) shows a dot for each character; text() is still the text.
  bool hides_text() const { return m_hides_text; }
  void set_hides_text(bool hides);

  int character_limit() const { return m_character_limit; }
  // Clamps the present text too (without notice).
  void set_character_limit(int limit);

  // The validator belongs to whoever registers it, so a copy of the field starts without one.
  void set_validator(Validator validator) { m_validator.value = std::move(validator); }
  bool has_validator() const { return static_cast<bool>(m_validator.value); }

  bool is_focused() const { return m_focused.value; }
  // Takes the focus (selecting the field) or gives it up (end-edit notice).
  void activate();
  void deactivate();

  // The caret's place in characters, 0..length.
  size_t caret_position() const { return m_caret; }
  void set_caret_position(size_t position);

  // Input from the event system while focused.
  void insert_text(std::string_view utf8);
  void apply_key(EditKey key);

  Text* text_component() const { return m_text_component.get(); }
  void set_text_component(Text* text);
  Graphic* placeholder() const { return m_placeholder.get(); }
  void set_placeholder(Graphic* placeholder);

  Notice<const std::string&>& on_value_changed() { return m_on_value_changed; }
  Notice<const std::string&>& on_end_edit() { return m_on_end_edit; }

  PointerKinds pointer_kinds() const override { return Selectable::pointer_kinds() | PointerKind::Click; }
  void on_pointer_click(const PointerEvent&) override;
  void on_select() override;
  void on_deselect() override { unfocus(); }

  static void bind(ClassBinder<InputField>& c);

protected:
  void on_create() override { show_text(); }
  void on_disable() override { unfocus(); }

private:
  // The text as validation and the limit leave it.
  std::u32string admitted(std::u32string_view wanted) const;
  bool admit(std::u32string_view text, size_t position, char32_t& c) const;
  void replace(std::u32string text, bool notify);
  void changed();
  void unfocus();
  void show_text();

  std::u32string m_text;
  int m_character_limit = 0;
  bool m_hides_text = false;
  size_t m_caret = 0;
  NotCopied<bool> m_focused;
  NotCopied<Validator> m_validator;
  Ref<Text> m_text_component;
  Ref<Graphic> m_placeholder;
  Notice<const std::string&> m_on_value_changed;
  Notice<const std::string&> m_on_end_edit;
};

} // namespace wb
