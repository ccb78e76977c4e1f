#pragma once

#include "engine/core/notice.h"
#include "engine/core/registered.h"
#include "engine/ui/not_copied.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace wb {

// A choice among text entries. The caption shows the chosen entry. A click opens the list: a copy
// of the list template (an inactive child of the drop-down, holding one item: the first object
// with a Toggle, whose first Text shows the entry), with one item per entry stacked downwards,
// drawn above everything else. When the item lies in a content rectangle of its own inside the list
// (a ScrollView's content), that content is made as tall as the items and the list as tall as
// them, but no taller than the screen leaves below the list's top: a long list then scrolls
// within the screen. Beneath the list it puts a "Blocker": a transparent object over the whole
// screen, a child of the drop-down's nearest canvas, that catches every tap outside the list and
// closes it. Choosing an entry sets the chosen index and closes the list; closing selects the
// drop-down again.
//
// Setting the chosen index from code gives the changed notice when the index actually changes
// (after clamping to the entries); set_value_without_notify gives none.
class Dropdown : public Registered<Dropdown, Selectable> {
public:
  static constexpr int k_list_sorting_order = 30000;
  // What an open list keeps free below itself at the screen's bottom, in canvas units.
  static constexpr float k_screen_margin = 12.0f;

  Dropdown() = default;

  const std::vector<std::string>& options() const { return m_options; }
  void add_option(std::string option);
  void add_options(const std::vector<std::string>& options);
  void clear_options();

  int value() const { return m_value; }
  void set_value(int index);
  void set_value_without_notify(int index);
  // Writes the chosen entry into the caption.
  void refresh_shown_value();

  void show();
  void hide();
  bool is_expanded() const { return m_open.value.list.alive() || m_open.value.blocker.alive(); }
  Object* list() const { return m_open.value.list.get(); }
  Object* blocker() const { return m_open.value.blocker.get(); }
  // What an item of the open list does when tapped.
  void choose(int index);

  Text* caption_text() const { return m_caption_text.get(); }
  void set_caption_text(Text* t);
  Object* list_template() const { return m_template.get(); }
  void set_list_template(Object* t) { m_template = t; }

  Notice<int>& on_value_changed() { return m_on_value_changed; }

  PointerKinds pointer_kinds() const override { return Selectable::pointer_kinds() | PointerKind::Click; }
  void on_pointer_click(const PointerEvent&) override;

  static void bind(ClassBinder<Dropdown>& c);

protected:
  void on_create() override { refresh_shown_value(); }
  void on_disable() override;

private:
  struct Open {
    Ref<Object> list;
    Ref<Object> blocker;
  };

  void set(int index, bool notify);
  void close(bool reselect);
  void create_blocker();
  void create_list();
  void add_item(Object& prototype, int index);
  void fit_to_screen(Object& list, Object& content, float item_height, size_t items) const;

  std::vector<std::string> m_options;
  int m_value = 0;
  Ref<Text> m_caption_text;
  Ref<Object> m_template;
  NotCopied<Open> m_open;
  Notice<int> m_on_value_changed;
};

} // namespace wb
