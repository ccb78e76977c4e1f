/*
 * Runs scripts whose input or output fails and checks the exit code, the message and the trace.
 * Every case goes through run(), which loads the script, plays it in a fresh session, ends the
 * session and only then reads the trace back. Real file system objects provoke the failures: a
 * device that is always full, an endless one, a directory and a file one byte too long. A last
 * test sits exactly on the size limit and must succeed.
 */
#include "host/headless_session.h"
#include "host/script.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace wb::host {
namespace {

namespace fs = std::filesystem;

// A headless run goes as the wordbloom program makes it: the script file is loaded, a session
// runs it on an empty scene and ends. What went wrong must end the run with 1 and say why, and a
// screenshot that was not written must not be traced as taken.
class HeadlessFailuresTest : public ::testing::Test {
protected:
  HeadlessFailuresTest() : m_dir(fs::temp_directory_path() / ("wb-failures-" + std::to_string(::getpid()))) {
    fs::create_directories(m_dir / "content");
  }
  ~HeadlessFailuresTest() override { fs::remove_all(m_dir); }

  struct Outcome {
    // Starts at -1 so that an outcome nobody filled in matches neither success nor failure.
    int code = -1;
    std::string errors;
    std::string trace;
  };

  Outcome run(const fs::path& script_file, const fs::path& trace_file) {
    Outcome out;
    std::ostringstream errors;
    Result<Script> script = Script::load(script_file);
    // A script that cannot be loaded ends here with 1; no session is made, so no trace is written
    // and out.trace stays blank.
    if (!script) {
      out.code = 1;
      out.errors = script_failure_text(script.error(), "demo.script");
      return out;
    }
    {
      // The block limits the session's life: it is destroyed before the trace is opened for
      // reading below.
      HeadlessSession::Settings s;
      s.content_dir = m_dir / "content";
      s.resource_dir = m_dir;
      s.data_dir = m_dir / "data";
      s.trace_file = trace_file;
      HeadlessSession session(std::move(s));
      // The run's own code is handed to end(), whose answer is the final one. This is how a script
      // that went well can still finish with 1 when its trace could not be written.
      out.code = session.end(session.run(script.value(), "demo.script", errors), errors);
    }
    out.errors = errors.str();
    // A trace on a device is not read back: the full device reads as endless zeros.
    if (!fs::is_regular_file(trace_file)) return out;
    std::ifstream in(trace_file);
    out.trace.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return out;
  }

  fs::path write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // its path is returned. Binary mode keeps the byte count exact, which the size limit tests
    // need.
    std::ofstream(m_dir / name, std::ios::binary) << text;
    return m_dir / name;
  }
  fs::path link_to_full_device(const std::string& name) {
    // On Linux every write to /dev/full fails with "No space left on device". The link gives that
    // device an ordinary file name inside the scratch directory.
    fs::create_symlink("/dev/full", m_dir / name);
    return m_dir / name;
  }

  fs::path m_dir;
};

TEST_F(HeadlessFailuresTest, WhatCannotBeReadOrWrittenEndsTheRunWithOne) {
  struct Case {
    std::string name;
    // Script and trace are functions, not paths, because the loop empties the directory before
    // each case; files made while the table was built would be deleted again.
    std::function<fs::path()> script;
    std::function<fs::path()> trace;
    std::string message;
  };
  // One byte past the limit: 1048577 characters, all '#'.
  const std::string fill(Script::k_max_bytes + 1, '#');
  const Case cases[] = {
      {"a screenshot on a full device",
       [&] { return write("shot.script", "screenshot \"" + link_to_full_device("full.png").string() + "\"\n"); },
       [&] { return m_dir / "run.trace"; },
       "full.png\"\n  expected: a screenshot written\n  found:    cannot write '" + (m_dir / "full.png").string() +
           "': No space left on device\n"},
      {"a trace on a full device", [&] { return write("wait.script", "wait 0.1\n"); },
       [&] { return link_to_full_device("full.trace"); },
       "wordbloom: cannot write the trace file '" + (m_dir / "full.trace").string() + "': No space left on device\n"},
      {"a script that is a directory",
       [&] {
         fs::create_directories(m_dir / "folder.script");
         return m_dir / "folder.script";
       },
       [&] { return m_dir / "run.trace"; },
       "demo.script:\n  expected: a readable script file\n  found:    cannot read '" +
           (m_dir / "folder.script").string() + "': it is a directory\n"},
      {"a script without end", [] { return fs::path("/dev/zero"); }, [&] { return m_dir / "run.trace"; },
       "demo.script:\n  expected: a readable script file\n  found:    cannot read '/dev/zero': it is larger than "
       "1048576 bytes\n"},
      {"a script one byte over the limit", [&] { return write("long.script", fill); },
       [&] { return m_dir / "run.trace"; }, "it is larger than 1048576 bytes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the tree deletes the links to the device, not the device, and lets the next case
    // start without an old trace or screenshot.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "content");
    fs::path script = c.script();
    Outcome out = run(script, c.trace());
    EXPECT_EQ(out.code, 1);
    // Messages are searched for as a part of the output, since some rows give only the end of a
    // longer text.
    EXPECT_NE(out.errors.find(c.message), std::string::npos) << out.errors;
    EXPECT_EQ(out.trace.find("\tscreenshot\t"), std::string::npos) << out.trace;
  }
}

TEST_F(HeadlessFailuresTest, AScriptAtTheLimitRunsAndItsScreenshotIsTraced) {
  const fs::path shot = m_dir / "shot.png";
  std::string text = "screenshot \"" + shot.string() + "\"\n";
  // Pads the script with '#' to exactly the limit, 1048576 bytes. The padding starts on a new
  // line, after the one real command, and has no effect on the run.
  text.resize(Script::k_max_bytes, '#');
  Outcome out = run(write("limit.script", text), m_dir / "run.trace");
  EXPECT_EQ(out.code, 0) << out.errors;
  // The file must have content, as merely creating it would not prove that the picture was
  // written.
  EXPECT_GT(fs::file_size(shot), 0u);
  EXPECT_NE(out.trace.find("\tscreenshot\t" + shot.string()), std::string::npos) << out.trace;
}

} // namespace
} // namespace wb::host
