/*
 * Checks two string-to-answer functions row by row: which renderer an environment value asks for,
 * and whether a GL renderer name means drawing on the processor.
 */
#include "host/renderer_choice.h"

#include <gtest/gtest.h>

namespace wb::host {
namespace {

TEST(RendererChoiceTest, TheEnvironmentNamesARendererOrLeavesItToTheMachine) {
  struct Case {
    const char* value;
    std::optional<RendererKind> want;
  };
  // Matching is exact, case included: "Software" gives no wish, just as unset and empty values do.
  const Case cases[] = {
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"software", RendererKind::Software},
      {"accelerated", RendererKind::Accelerated},
      {"Software", std::nullopt},
      {"opengl", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(renderer_wish(c.value), c.want) << (c.value ? c.value : "(unset)");
}

TEST(RendererChoiceTest, OnlyRasterisersOnTheProcessorCountAsSoftware) {
  struct Case {
    const char* gl_renderer;
    bool software;
  };
  // The AMD row contains "LLVM 15.0.6" just as the llvmpipe row does, so finding "LLVM" alone
  // proves nothing.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_software_rasteriser(c.gl_renderer), c.software) << c.gl_renderer;
}

} // namespace
} // namespace wb::host
