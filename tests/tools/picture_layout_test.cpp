#include "tools/common/image_resampler.h"
#include "tools/common/picture_layout.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wb::tools {
namespace {

// An opaque red square on a transparent field whose hidden colour is black: filtering in straight
// alpha would drag that black into the square's edge.
PremultipliedImage red_square(int size, int left, int top, int side) {
  PremultipliedImage image(size, size);
  for (int y = top; y < top + side; ++y) {
    for (int x = left; x < left + side; ++x) {
      float* p = image.at(x, y);
      p[0] = 1.0f;
      p[3] = 1.0f;
    }
  }
  return image;
}

TEST(ImageResampler, EdgesKeepTheirColourWhenEnlargedOrShrunk) {
  auto source = red_square(32, 8, 8, 16);
  for (double scale : {2.5, 1.0, 0.4}) {
    auto result = ImageResampler::place(source, {scale, 3.3, 1.7}, 96, 96).to_straight();
    int partly_covered = 0;
    for (int y = 0; y < result.height; ++y) {
      for (int x = 0; x < result.width; ++x) {
        const auto* p = result.at(x, y);
        if (p[3] == 0) continue;
        if (p[3] < 255) ++partly_covered;
        // A faint edge pixel rounds its colour from very little alpha; allow for that.
        int tolerance = p[3] < 16 ? 40 : 2;
        EXPECT_GE(p[0], 255 - tolerance) << "scale " << scale << " at " << x << "," << y;
        EXPECT_LE(p[1] + p[2], tolerance) << "scale " << scale << " at " << x << "," << y;
      }
    }
    EXPECT_GT(partly_covered, 0) << "scale " << scale << ": the edges should be anti-aliased";
  }
}

TEST(ImageResampler, ShrinkingAveragesInsteadOfSkippingPixels) {
  // One-pixel stripes, alternately opaque and clear: shrunk by four they must come out as an even
  // half-transparent red, not as whichever stripes the samples happen to hit.
  PremultipliedImage stripes(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; x += 2) {
      stripes.at(x, y)[0] = 1.0f;
      stripes.at(x, y)[3] = 1.0f;
    }
  }
  auto result = ImageResampler::place(stripes, {0.25, 0, 0}, 16, 16);
  for (int x = 4; x < 12; ++x) EXPECT_NEAR(result.at(x, 8)[3], 0.5f, 0.03f) << "column " << x;
}

// The box of the pixels at least half covered, as the eye sees a shape's extent.
InkBox solid_box(const PremultipliedImage& image) {
  InkBox box{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y)[3] < 0.5f) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

TEST(PictureLayout, CentresByTheVisiblePixelsAndScalesEveryPictureAlike) {
  PictureLayout layout(32, 128, 8);
  // The same square once near the strike's top-left corner and once near its bottom-right.
  for (int corner : {2, 20}) {
    auto box = solid_box(layout.place(red_square(32, corner, corner, 10)));
    // Placement is rounded to whole pixels, so the centre may be half a pixel off.
    EXPECT_NEAR(box.left + box.right, 128, 1) << "square at " << corner;
    EXPECT_NEAR(box.top + box.bottom, 128, 1) << "square at " << corner;
    // 10 of 32 strike pixels on a 112-pixel picture area.
    EXPECT_EQ(box.right - box.left, 35) << "square at " << corner;
    EXPECT_EQ(box.bottom - box.top, 35) << "square at " << corner;
  }
}

TEST(PictureLayout, RefusesAnEmptyPicture) {
  PictureLayout layout(32, 128, 8);
  EXPECT_THROW(layout.place(PremultipliedImage(32, 32)), std::runtime_error);
}

} // namespace
} // namespace wb::tools
