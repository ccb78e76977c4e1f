/*
 * Keeps a chosen index into a list of options, shows that option in a caption, and lets the user
 * pick another from a list opened by a click. Opening creates two temporary objects: a transparent
 * blocker over the screen and, one sorting step above it, a copy of the template filled with one
 * toggle per option. A toggle leads to choose(), which sets the value and closes; a click on the
 * blocker only closes. Value changes go through set(), which clamps, refreshes the caption and
 * then notifies, except that clear_options() resets the index directly.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/format.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>

namespace wb {

// The caption is refreshed because the index may already point at the new entry: the first option
// added to an empty list is shown at once, at index 0.
void Dropdown::add_option(std::string option) {
  m_options.push_back(std::move(option));
  refresh_shown_value();
}

void Dropdown::add_options(const std::vector<std::string>& options) {
  m_options.insert(m_options.end(), options.begin(), options.end());
  refresh_shown_value();
}

// The index returns to 0 and the caption empties, but no change notice is sent.
void Dropdown::clear_options() {
  m_options.clear();
  m_value = 0;
  refresh_shown_value();
}

void Dropdown::set_value(int index) { set(index, true); }
void Dropdown::set_value_without_notify(int index) { set(index, false); }

void Dropdown::set(int index, bool notify) {
  // Without the floor of 0 an empty list would give std::clamp an upper bound below its lower one.
  // With three options an index of 7 becomes 2 and -1 becomes 0; with none, every index becomes 0.
  int last = std::max(static_cast<int>(m_options.size()) - 1, 0);
  int clamped = std::clamp(index, 0, last);
  bool changed = clamped != m_value;
  m_value = clamped;
  refresh_shown_value();
  // Sent last, so that subscribers already find the new value and caption in place. An index that
  // clamps to the current value sends nothing.
  if (changed && notify) m_on_value_changed.invoke(m_value);
}

void Dropdown::refresh_shown_value() {
  Text* caption = m_caption_text.get();
  if (!caption) return;
  bool has_entry = m_value >= 0 && static_cast<size_t>(m_value) < m_options.size();
  caption->set_text(has_entry ? m_options[static_cast<size_t>(m_value)] : std::string());
}

void Dropdown::set_caption_text(Text* t) {
  m_caption_text = t;
  refresh_shown_value();
}

void Dropdown::on_pointer_click(const PointerEvent&) { show(); }

void Dropdown::show() {
  if (!can_respond() || is_expanded()) return;
  create_blocker();
  create_list();
}

namespace {
// Stretches rect over the whole root canvas, wherever its parent lies inside it.
void cover_screen(RectTransform& rect, const Object& parent) {
  rect.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.set_pivot({0.5f, 0.5f});
  rect.set_size_delta({0.0f, 0.0f});
  rect.set_anchored_position({0.0f, 0.0f});
  const Canvas* root = ui_layout::root_canvas_of(parent);
  // When the parent is the root canvas itself, stretched anchors with zero offsets already cover
  // it.
  if (!root || &root->object() == &parent) return;
  ui_layout::sync_chain(parent);
  Rect screen = ui_layout::local_rect(root->object());
  const Transform& from = root->object().transform();
  const Transform& to = parent.transform();
  Vec3 lo = to.to_local(from.to_world({screen.x, screen.y, 0.0f}));
  Vec3 hi = to.to_local(from.to_world({screen.x + screen.width, screen.y + screen.height, 0.0f}));
  Rect inside = ui_layout::local_rect(parent);
  // Offsets count from the parent's own corners. If the parent spans x -100 to 100 and the screen,
  // in the parent's space, spans -500 to 300, the offsets are -400 on the left and 200 on the
  // right.
  rect.set_offset_min({lo.x - inside.x, lo.y - inside.y});
  rect.set_offset_max({hi.x - (inside.x + inside.width), hi.y - (inside.y + inside.height)});
}
} // namespace

void Dropdown::create_blocker() {
  // Under the drop-down's own drawing layer, so that whoever owns that layer finds it there.
  Canvas* layer = object().get_component_in_parent<Canvas>();
  Object* parent = layer ? &layer->object() : object().parent();
  Object& blocker = world().create_object("Blocker", parent);
  cover_screen(blocker.add_component<RectTransform>(), *parent);
  auto& canvas = blocker.add_component<Canvas>();
  canvas.set_override_sorting(true);
  // One below the list, so that the blocker lies over layers of lower order but never over the
  // entries.
  canvas.set_sorting_order(k_list_sorting_order - 1);
  blocker.add_component<Image>().set_color({0.0f, 0.0f, 0.0f, 0.0f});
  // The blocker hangs under the canvas layer, not under the drop-down, so the handler holds a
  // reference it checks instead of a bare this.
  blocker.add_component<Button>().on_click().subscribe([self = ref_as<Dropdown>()] {
    if (Dropdown* d = self.get()) d->hide();
  });
  m_open.value.blocker = blocker.ref();
}

void Dropdown::create_list() {
  Object* prototype_list = m_template.get();
  if (!prototype_list) return;
  Object& list = world().instantiate(*prototype_list, prototype_list->parent());
  list.set_active(false); // built complete before any of it starts
  list.set_name("Dropdown List");
  Canvas* canvas = list.get_component<Canvas>();
  if (!canvas) canvas = &list.add_component<Canvas>();
  canvas->set_override_sorting(true);
  canvas->set_sorting_order(k_list_sorting_order);
  // Inactive objects have to be included because the list was switched off above.
  if (Toggle* t = list.get_component_in_children<Toggle>(Inactive::Include)) {
    Object& prototype = t->object();
    for (size_t i = 0; i < m_options.size(); ++i) add_item(prototype, static_cast<int>(i));
    // Hidden only after the copies are made; it stays in the list as the unseen model of the rows.
    prototype.set_active(false);
    const auto* item_rect = prototype.get_component<RectTransform>();
    Object* content = prototype.parent();
    if (item_rect && content && content != &list) fit_to_screen(list, *content, item_rect->size().y, m_options.size());
  }
  list.set_active(true);
  m_open.value.list = list.ref();
}

void Dropdown::add_item(Object& prototype, int index) {
  Object& item = world().instantiate(prototype, prototype.parent());
  const std::string& option = m_options[static_cast<size_t>(index)];
  item.set_name(format("Item {}: {}", index, option));
  item.set_active(true);
  if (auto* rect = item.get_component<RectTransform>()) {
    Vec2 at = rect->anchored_position();
    // Rows stack downwards from the prototype's place: with a height of 40 and the prototype at y
    // -20, row 2 lands at -20 - 2 * 40 = -100.
    rect->set_anchored_position({at.x, at.y - static_cast<float>(index) * rect->size().y});
  }
  if (Text* label = item.get_component_in_children<Text>(Inactive::Include)) label->set_text(option);
  Toggle* toggle = item.get_component<Toggle>();
  // Marks the current entry silently and before the subscription below, so that building the list
  // cannot choose anything.
  toggle->set_is_on_without_notify(index == m_value);
  // The toggle's new state is ignored: switching off the row of the current entry also chooses it,
  // which closes the list without a change notice.
  toggle->on_value_changed().subscribe([self = ref_as<Dropdown>(), index](bool) {
    if (Dropdown* d = self.get()) d->choose(index);
  });
}

namespace {
// Changes a rectangle's height to `height`, whatever its anchors span.
void set_height(RectTransform& rect, float height) {
  Vec2 delta = rect.size_delta();
  // Adds only the missing difference, so the part contributed by the anchors cancels out. With
  // anchors spanning 300 and a delta of -20 the size is 280; asking for 200 gives a delta of -100,
  // and 300 - 100 = 200.
  rect.set_size_delta({delta.x, delta.y + height - rect.size().y});
}
} // namespace

void Dropdown::fit_to_screen(Object& list, Object& content, float item_height, size_t items) const {
  const float items_height = item_height * static_cast<float>(items);
  auto* content_rect = content.get_component<RectTransform>();
  auto* list_rect = list.get_component<RectTransform>();
  if (!content_rect || !list_rect) return;
  // The content keeps the height of all entries even when the list around it ends up shorter.
  set_height(*content_rect, items_height);
  // The list opens downwards from its top; the screen's bottom edge is world height 0.
  ui_layout::sync_chain(list);
  const Rect own = ui_layout::local_rect(list);
  const float top = own.y + own.height;
  const float screen_bottom = list.transform().to_local({0.0f, 0.0f, 0.0f}).y;
  // Measured in the list's own units, the same as the row height. Ten rows of 40 need 400: a room
  // of 250 gives a list of 250, a room of 15 still gives 40. Three rows need 120 and get just that
  // in a room of 250.
  const float room = top - screen_bottom - k_screen_margin;
  // At least one entry shows, however little room the screen leaves.
  set_height(*list_rect, std::min(items_height, std::max(room, item_height)));
}

// The value is set first, so its subscribers run while the list is still open.
void Dropdown::choose(int index) {
  set_value(index);
  hide();
}

void Dropdown::hide() { close(true); }

void Dropdown::on_disable() { close(false); }

void Dropdown::close(bool reselect) {
  Open open = m_open.value;
  // Cleared before anything is destroyed, so that a nested call to close() finds no list or
  // blocker to destroy again.
  m_open.value = {};
  if (Object* list = open.list.get()) world().destroy(*list);
  if (Object* blocker = open.blocker.get()) world().destroy(*blocker);
  // Closing because of on_disable() never reselects, and neither does hide() on a drop-down that
  // is inactive or disabled.
  if (reselect && is_active_and_enabled()) select();
}

void Dropdown::bind(ClassBinder<Dropdown>& c) {
  c.field("captionText", &Dropdown::m_caption_text);
  c.field("template", &Dropdown::m_template);
  // Bound to the silent setter, so applying the property clamps the index and refreshes the
  // caption without calling subscribers.
  c.property("value", &Dropdown::set_value_without_notify);
  c.notice("onValueChanged", &Dropdown::m_on_value_changed);
}

} // namespace wb
