#pragma once

#include "engine/core/log.h"
#include "engine/platform/link_opener.h"
#include "host/trace_writer.h"

namespace wb::host {

// The headless runner's link opener: a scripted run must never start a browser, so links are
// only logged and traced ("link.open URL"). It stands for a phone, whose store opens its own
// links, unless the run plays the desktop.
class TracedLinkOpener final : public LinkOpener {
public:
  explicit TracedLinkOpener(TraceWriter& trace, bool store_app_links = true)
      : m_trace(&trace), m_store_app_links(store_app_links) {}

  void open_link(std::string_view url) override {
    log_info("link: headless run; not opening '{}'", url);
    m_trace->write("link.open", {url});
  }
  bool opens_store_app_links() const override { return m_store_app_links; }

private:
  TraceWriter* m_trace;
  bool m_store_app_links;
};

} // namespace wb::host
