/*
 * Reports which pointer kinds have listeners, so that dispatch stops at this object only for
 * those, and gives templates a name for each notice.
 */
#include "engine/ui/pointer_notices.h"

namespace wb {

// Worked out from the listeners at each call, so adding or removing one counts from the next
// query. With no listeners the set is empty and the component takes nothing.
PointerKinds PointerNotices::pointer_kinds() const {
  PointerKinds kinds;
  auto take = [&](bool listened, PointerKind kind) {
    if (listened) kinds = kinds | kind;
  };
  take(m_enter.has_listeners(), PointerKind::Enter);
  take(m_exit.has_listeners(), PointerKind::Exit);
  take(m_down.has_listeners(), PointerKind::Down);
  take(m_up.has_listeners(), PointerKind::Up);
  take(m_click.has_listeners(), PointerKind::Click);
  take(m_begin_drag.has_listeners(), PointerKind::BeginDrag);
  take(m_drag.has_listeners(), PointerKind::Drag);
  take(m_end_drag.has_listeners(), PointerKind::EndDrag);
  // Select covers gain and loss, so a listener for deselection alone still makes the object
  // selectable to dispatch.
  take(m_select.has_listeners() || m_deselect.has_listeners(), PointerKind::Select);
  return kinds;
}

void PointerNotices::bind(ClassBinder<PointerNotices>& c) {
  c.notice("onPointerEnter", &PointerNotices::m_enter);
  c.notice("onPointerExit", &PointerNotices::m_exit);
  c.notice("onPointerDown", &PointerNotices::m_down);
  c.notice("onPointerUp", &PointerNotices::m_up);
  c.notice("onPointerClick", &PointerNotices::m_click);
  c.notice("onBeginDrag", &PointerNotices::m_begin_drag);
  c.notice("onDrag", &PointerNotices::m_drag);
  c.notice("onEndDrag", &PointerNotices::m_end_drag);
  c.notice("onSelect", &PointerNotices::m_select);
  c.notice("onDeselect", &PointerNotices::m_deselect);
}

} // namespace wb
