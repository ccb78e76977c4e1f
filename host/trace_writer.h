#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace wb::host {

// The headless runner's event trace: one line per event, fields separated by tabs,
//   TIME <tab> EVENT <tab> ARG <tab> ARG ...
// with TIME in seconds since the start of the run, three decimals. Tabs, line breaks and
// backslashes inside an argument are written as \t, \n, \r and \\ so that every event stays on
// one line and splits into the same fields. A writer with no file writes nothing.
class TraceWriter {
public:
  using TimeSource = std::function<double()>;

  TraceWriter() = default;
  // Opens (truncates) file; check is_open().
  TraceWriter(const std::filesystem::path& file, TimeSource now);

  bool is_open() const { return m_out.is_open() && m_out.good(); }
  // Why a line could not be written (a full device, an I/O error), from the first such line on;
  // empty while every line reached the file. A run whose trace is incomplete has failed.
  const std::string& failure() const { return m_failure; }
  void write(std::string_view event, std::initializer_list<std::string_view> args = {});
  void write(std::string_view event, const std::vector<std::string>& args);

  // One trace line, without its line break.
  static std::string line(double time, std::string_view event, std::initializer_list<std::string_view> args);
  static std::string line(double time, std::string_view event, const std::vector<std::string>& args);

private:
  std::ofstream m_out;
  TimeSource m_now;
  std::filesystem::path m_file;
  std::string m_failure;
};

} // namespace wb::host
