#include "engine/photo/photo_import.h"
#include "tests/engine/photo/test_photos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace wb {
namespace {

using testing::decode_png;
using testing::make_jpeg;
using testing::make_png;

constexpr std::array<std::uint8_t, 3> k_red = {230, 20, 20};
constexpr std::array<std::uint8_t, 3> k_blue = {20, 20, 230};
constexpr std::array<std::uint8_t, 3> k_green = {20, 200, 20};

void put(std::uint8_t rgb[3], const std::array<std::uint8_t, 3>& colour) { std::memcpy(rgb, colour.data(), 3); }

// A landscape photo as a phone stores it: red on the left half, blue on the right.
void red_left_blue_right(int x, int, std::uint8_t rgb[3]) { put(rgb, x < 32 ? k_red : k_blue); }

std::array<std::uint8_t, 3> pixel(const testing::DecodedPng& png, int x, int y) {
  const std::uint8_t* p = png.rgb.data() + (static_cast<size_t>(y) * png.width + x) * 3;
  return {p[0], p[1], p[2]};
}

bool near(const std::array<std::uint8_t, 3>& a, const std::array<std::uint8_t, 3>& b) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(int{a[c]} - int{b[c]}) > 24) return false;
  return true;
}

// CRC-32 of PNG chunks, for a header changed by hand.
std::uint32_t crc32_of(const std::uint8_t* data, size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void put_big_endian(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
}

struct OrientationCase {
  int orientation; // 0: no EXIF block at all
  // The colours of the upright square's top-left and bottom-right corners.
  std::array<std::uint8_t, 3> top_left;
  std::array<std::uint8_t, 3> bottom_right;
};

TEST(PhotoImport, TurnsAJpegUprightByItsExifOrientationAndCutsTheMiddleSquare) {
  const OrientationCase cases[] = {
      {0, k_red, k_blue}, // as stored: the middle square is red on the left, blue on the right
      {1, k_red, k_blue}, // upright already
      {3, k_blue, k_red}, // upside down
      {6, k_red, k_blue}, // turned a quarter clockwise: the stored left side becomes the top
      {8, k_blue, k_red}, // turned a quarter the other way: the stored right side becomes the top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    auto jpeg = make_jpeg(64, 32, red_left_blue_right, c.orientation);
    Result<Picture> picture = PhotoImport::from_bytes("Dog", jpeg, 16);
    ASSERT_TRUE(picture) << picture.error().message;
    auto png = decode_png(picture.value().bytes());
    ASSERT_EQ(png.width, 16);
    ASSERT_EQ(png.height, 16);
    EXPECT_TRUE(near(pixel(png, 1, 1), c.top_left));
    EXPECT_TRUE(near(pixel(png, 14, 14), c.bottom_right));
    // Quarter turns put the halves one above the other; the others side by side.
    const bool stacked = c.orientation == 6 || c.orientation == 8;
    EXPECT_TRUE(near(pixel(png, 14, 1), stacked ? c.top_left : c.bottom_right));
  }
}

TEST(PhotoImport, KeepsNoMetadataOfThePhoto) {
  auto jpeg = make_jpeg(64, 32, red_left_blue_right, 6);
  ASSERT_NE(std::search(jpeg.begin(), jpeg.end(), std::begin("Exif"), std::end("Exif") - 1), jpeg.end());
  Result<Picture> picture = PhotoImport::from_bytes("Dog", jpeg, 16);
  ASSERT_TRUE(picture) << picture.error().message;
  const auto& bytes = picture.value().bytes();
  auto png = decode_png(bytes);
  // The pixels and the colour space they are in (sRGB, the same for every picture), nothing more.
  for (const auto& chunk : png.chunks)
    EXPECT_TRUE(chunk == "IHDR" || chunk == "sRGB" || chunk == "IDAT" || chunk == "IEND") << chunk;
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), std::begin("Exif"), std::end("Exif") - 1), bytes.end());
}

TEST(PhotoImport, CutsTheMiddleOfAWidePngAndScalesItToTheSide) {
  auto bands = [](int x, int, std::uint8_t rgb[3]) { put(rgb, x < 30 ? k_red : x < 60 ? k_green : k_blue); };
  Result<Picture> picture = PhotoImport::from_bytes("Cat", make_png(90, 30, bands), 64);
  ASSERT_TRUE(picture) << picture.error().message;
  auto png = decode_png(picture.value().bytes());
  ASSERT_EQ(png.width, 64);
  EXPECT_TRUE(near(pixel(png, 0, 0), k_green));
  EXPECT_TRUE(near(pixel(png, 63, 63), k_green));
}

TEST(PhotoImport, RefusesAHugePictureFromItsHeaderBeforeDecodingIt) {
  auto jpeg = make_jpeg(16, 16, red_left_blue_right);
  const std::uint8_t sof[] = {0xFF, 0xC0};
  auto at = std::search(jpeg.begin(), jpeg.end(), std::begin(sof), std::end(sof));
  ASSERT_NE(at, jpeg.end());
  put_big_endian(&*at + 5, 20000, 2);
  put_big_endian(&*at + 7, 20000, 2);
  Result<Picture> refused = PhotoImport::from_bytes("Dog", jpeg, 512);
  ASSERT_FALSE(refused);
  EXPECT_STREQ(refused.error().message.c_str(), PhotoImport::k_too_large);

  auto png = make_png(16, 16, red_left_blue_right);
  put_big_endian(png.data() + 16, 20000, 4);
  put_big_endian(png.data() + 20, 20000, 4);
  put_big_endian(png.data() + 29, crc32_of(png.data() + 12, 17), 4);
  refused = PhotoImport::from_bytes("Dog", png, 512);
  ASSERT_FALSE(refused);
  EXPECT_STREQ(refused.error().message.c_str(), PhotoImport::k_too_large);
}

TEST(PhotoImport, RefusesDamagedFilesAndFilesThatAreNoPicture) {
  auto jpeg = make_jpeg(64, 64, red_left_blue_right);
  auto png = make_png(64, 64, red_left_blue_right);
  std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"a JPEG cut short", {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)}, PhotoImport::k_damaged},
      {"a JPEG's header only", {jpeg.begin(), jpeg.begin() + 4}, PhotoImport::k_damaged},
      {"a PNG cut short", {png.begin(), png.begin() + static_cast<long>(png.size() - 20)}, PhotoImport::k_damaged},
      {"text", text, PhotoImport::k_not_a_picture},
      {"nothing", {}, PhotoImport::k_not_a_picture},
  };
  for (const auto& c : cases) {
    Result<Picture> refused = PhotoImport::from_bytes("Dog", c.bytes, 32);
    ASSERT_FALSE(refused) << c.what;
    EXPECT_STREQ(refused.error().message.c_str(), c.message) << c.what;
  }
}

} // namespace
} // namespace wb
