#pragma once

#include "engine/core/log.h"
#include "engine/platform/link_opener.h"
#include "host/trace_writer.h"

namespace wb::host {

// The headless runner's link opener: a scripted run must never start a browser, so links are
// only logged and traced ("link.open URL").
class TracedLinkOpener final : public LinkOpener {
public:
  explicit TracedLinkOpener(TraceWriter& trace) : m_trace(&trace) {}

  void open_link(std::string_view url) override {
    log_info("link: headless run; not opening '{}'", url);
    m_trace->write("link.open", {url});
  }

private:
  TraceWriter* m_trace;
};

} // namespace wb::host
