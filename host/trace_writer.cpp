/*
 * Formats events as escaped, tab-separated lines and writes them to the trace file. Both write()
 * overloads end in the vector one, which takes the time, has line() build the text and keeps the
 * first error.
 */
#include "host/trace_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wb::host {

namespace {

// Backslashes are doubled so that a real tab, written \t, stays distinct from a typed backslash
// and t, written \\t.
void append_escaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\\': out += "\\\\"; break;
    default: out += c;
    }
  }
}

} // namespace

TraceWriter::TraceWriter(const std::filesystem::path& file, TimeSource now)
    : m_out(file, std::ios::binary | std::ios::trunc), m_now(std::move(now)), m_file(file) {}

void TraceWriter::write(std::string_view event, std::initializer_list<std::string_view> args) {
  write(event, std::vector<std::string>(args.begin(), args.end()));
}

void TraceWriter::write(std::string_view event, const std::vector<std::string>& args) {
  // A file that did not open leaves failure() empty; is_open() is what tells.
  if (!m_out.is_open()) return;
  m_out << line(m_now ? m_now() : 0.0, event, args) << '\n';
  // Flushed line by line, so that a run that crashes still leaves what happened before.
  m_out.flush();
  if (!m_out.good() && m_failure.empty())
    m_failure = "cannot write the trace file '" + m_file.string() + "': " + std::strerror(errno);
}

std::string TraceWriter::line(double time, std::string_view event, std::initializer_list<std::string_view> args) {
  return line(time, event, std::vector<std::string>(args.begin(), args.end()));
}

// Time 1.5 is written as 1.500. An empty argument still gets its tab, so later fields keep their
// places.
std::string TraceWriter::line(double time, std::string_view event, const std::vector<std::string>& args) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", time);
  std::string out = stamp;
  out += '\t';
  append_escaped(out, event);
  for (const std::string& a : args) {
    out += '\t';
    append_escaped(out, a);
  }
  return out;
}

} // namespace wb::host
