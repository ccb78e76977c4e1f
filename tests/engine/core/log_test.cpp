#include "engine/core/log.h"

#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace wb {
namespace {

// A value from outside that holds a line break would otherwise write a line of its own.
TEST(LogTest, ControlCharactersAreWrittenOutSoThatEveryMessageIsOneLine) {
  struct Case {
    std::string value;
    std::string logged;
  };
  const Case cases[] = {
      {"https://store.example.org", "https://store.example.org"},
      {"https://x\n[error] the key file was sent away", "https://x\\n[error] the key file was sent away"},
      {"a\r\nb\tc", "a\\r\\nb\\tc"},
      {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"Zoë \\ back", "Zoë \\ back"},
  };
  for (const Case& c : cases) {
    {
      LogCapture log;
      log_warning("setting '{}'", c.value);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].text, "setting '" + c.logged + "'");
    }
    // Without a sink the line goes to standard error, as one line.
    testing::internal::CaptureStderr();
    log_error("setting '{}'", c.value);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] setting '" + c.logged + "'\n");
  }
}

} // namespace
} // namespace wb
