/*
 * Checks the reader of MP4 sample tables on small clips of three plain pictures, with the movie
 * header at the start or at the end of the file. Intact clips must give the right times, sizes and
 * bytes. For the refusals, read() takes a good clip into memory, a test cuts it short or changes
 * one field with set_field(), and write() stores the result for Mp4VideoTrack::open() to reject.
 */
#include "host/mp4_video_track.h"
#include "tests/host/test_video.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace wb::host {
namespace {

using Bytes = std::vector<std::uint8_t>;

class Mp4VideoTrackTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("wb-mp4-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  // A clip of three pictures of 0.3, 0.1 and 0.6 seconds.
  std::filesystem::path clip(test::MovieHeader header) {
    // The two layouts get names of their own, so making one does not overwrite the other.
    auto file = m_dir / (header == test::MovieHeader::AtEnd ? "end.mp4" : "start.mp4");
    test::TestVideo video;
    video.header = header;
    // The numbers after the colours are tenths of a second: 3, 1 and 6 make 0.3, 0.1 and 0.6
    // seconds.
    EXPECT_TRUE(test::write_test_video(file, video, {{{200, 0, 0}, 3}, {{0, 200, 0}, 1}, {{0, 0, 200}, 6}}));
    return file;
  }

  static Bytes read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path write(const Bytes& bytes) {
    auto file = m_dir / "changed.mp4";
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before the path is returned. Each call replaces the file of the one before.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  std::filesystem::path m_dir;
};

TEST_F(Mp4VideoTrackTest, ReadsEverySampleWithItsTimeWhereverTheIndexIs) {
  for (auto header : {test::MovieHeader::AtEnd, test::MovieHeader::AtStart}) {
    auto file = clip(header);
    auto track = Mp4VideoTrack::open(file);
    ASSERT_TRUE(track) << track.error().text();
    EXPECT_EQ(track.value().codec(), "vp09");
    EXPECT_EQ(track.value().width(), 32);
    EXPECT_EQ(track.value().height(), 16);
    const auto& samples = track.value().samples();
    ASSERT_EQ(samples.size(), 3u);
    // A sample starts where the durations before it end: 0, then 0.3, then 0.3 + 0.1 = 0.4.
    const double times[] = {0.0, 0.3, 0.4}, durations[] = {0.3, 0.1, 0.6};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(samples[i].time, times[i], 1e-6) << i;
      EXPECT_NEAR(samples[i].duration, durations[i], 1e-6) << i;
    }
    // Every sample's bytes are where the index says: a VP9 frame starts with its frame marker.
    Bytes bytes;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      ASSERT_TRUE(track.value().read_sample(i, bytes));
      ASSERT_EQ(bytes.size(), samples[i].size);
      // The marker is the top two bits, binary 10, so shifting the first byte right by six must
      // leave 2.
      EXPECT_EQ(bytes[0] >> 6, 2) << "sample " << i;
    }
    EXPECT_FALSE(track.value().read_sample(3, bytes));
  }
}

TEST_F(Mp4VideoTrackTest, AFileCutShortAnywhereIsRefused) {
  for (auto header : {test::MovieHeader::AtEnd, test::MovieHeader::AtStart}) {
    Bytes whole = read(clip(header));
    // The cuts begin with an empty file and stop short of the whole one. As 7 and 4 share no
    // factor, steps of seven also fall at every offset within a four-byte field.
    for (std::size_t size = 0; size < whole.size(); size += 7) {
      auto track = Mp4VideoTrack::open(write(Bytes(whole.begin(), whole.begin() + static_cast<long>(size))));
      EXPECT_FALSE(track) << "cut at " << size << " of " << whole.size();
    }
  }
}

// Overwrites the 32-bit field at the given distance after a box's four-letter code.
void set_field(Bytes& bytes, std::string_view box, long distance, std::uint32_t value) {
  // Takes the first match in the raw bytes without walking the boxes. The caller uses a clip with
  // its header at the start, so picture data cannot match ahead of it.
  auto at = std::search(bytes.begin(), bytes.end(), box.begin(), box.end());
  ASSERT_NE(at, bytes.end()) << box;
  // Distance 0 is the first byte after the code. A distance of -8 lands four bytes before the
  // code, on the box's own size.
  auto field = at + 4 + distance;
  // MP4 fields are big-endian, so the highest byte goes first: 0x00FFFFFF is stored as 00 FF FF
  // FF.
  for (int i = 0; i < 4; ++i) field[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

TEST_F(Mp4VideoTrackTest, AnIndexThatContradictsItselfOrTheFileIsRefused) {
  struct Case {
    const char* what;
    const char* box;
    long distance; // from the end of the box's code
    std::uint32_t value;
    const char* reason;
  };
  // In stts, stsc, stsz and stco the first four bytes after the code are version and flags, so the
  // fields changed here start at 4 or later. The stsz box has a common sample size at 4, the
  // sample count at 8 and the first sample's size at 12. In vp09, width and height are two 16-bit
  // halves at 24, so a single zero clears both.
  const Case cases[] = {
      {"a box larger than the movie header", "trak", -8, 0x00FFFFFF, "runs past the movie header"},
      {"no time base", "mdhd", 12, 0, "sample tables are incomplete"},
      {"more durations than the box holds", "stts", 4, 0xFFFFFFFF, "sample tables are incomplete"},
      {"too few durations", "stts", 8, 0, "a sample has no time"},
      {"a chunk run from chunk 0", "stsc", 8, 0, "do not place every sample inside the file"},
      {"more samples than the box holds", "stsz", 8, 0x00FFFFFF, "sample tables are incomplete"},
      {"a sample larger than the file", "stsz", 12, 0x7FFFFFFF, "do not place every sample inside the file"},
      {"a chunk past the end of the file", "stco", 8, 0x7FFFFFF0, "do not place every sample inside the file"},
      {"no picture size", "vp09", 24, 0, "no picture description"},
  };
  Bytes whole = read(clip(test::MovieHeader::AtStart));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes a fresh copy, so exactly one field is wrong at a time.
    Bytes bytes = whole;
    set_field(bytes, c.box, c.distance, c.value);
    auto track = Mp4VideoTrack::open(write(bytes));
    ASSERT_FALSE(track);
    // The reason has to match as well, so a file refused on other grounds than the changed field
    // fails the case.
    EXPECT_NE(track.error().text().find(c.reason), std::string::npos) << track.error().text();
  }
}

} // namespace
} // namespace wb::host
