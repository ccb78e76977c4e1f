/*
 * Checks the format of a trace line by itself, then the lines in a real file, with a clock that
 * the test moves by hand.
 */
#include "host/trace_writer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace wb::host {
namespace {

TEST(TraceWriter, OneLinePerEventWithTimeInMillisecondsAndEscapedFields) {
  EXPECT_EQ(TraceWriter::line(1.0 / 60.0, "audio.play", {"Music", "theme"}), "0.017\taudio.play\tMusic\ttheme");
  EXPECT_EQ(TraceWriter::line(12.3456, "app.quit", {}), "12.346\tapp.quit");
  // Tabs, newlines and backslashes are escaped, so an event stays on one line and splits cleanly
  // at its tabs. The empty last field still gets its tab.
  EXPECT_EQ(TraceWriter::line(0.0, "share.start", {"a\tb", "two\nlines", "back\\slash", ""}),
            "0.000\tshare.start\ta\\tb\ttwo\\nlines\tback\\\\slash\t");
}

TEST(TraceWriter, WritesToItsFileAsEventsHappen) {
  auto file = std::filesystem::temp_directory_path() / ("wb-trace-" + std::to_string(::getpid()) + ".tsv");
  double now = 0.5;
  {
    // The clock reads now by reference, so changing the variable between writes changes the next
    // line's time.
    TraceWriter trace(file, [&] { return now; });
    ASSERT_TRUE(trace.is_open());
    trace.write("link.open", {"https://example.org/"});
    now = 2.0;
    trace.write("app.quit");
    // Flushed at once: the file holds both lines while the writer still lives.
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "0.500\tlink.open\thttps://example.org/\n2.000\tapp.quit\n");
  }
  std::filesystem::remove(file);
  // A writer made without a file accepts events and drops them.
  TraceWriter none;
  none.write("ignored");
  EXPECT_FALSE(none.is_open());
}

} // namespace
} // namespace wb::host
