#include "host/mp4_video_track.h"
#include "host/video_decoder.h"
#include "tests/host/build_tree_paths.h"

#include <gtest/gtest.h>

namespace wb::host {
namespace {

// The clip the content pipeline made: the decoder the app links must play it whole, for its three
// seconds, with the still ending stored once rather than as thirty pictures a second.
TEST(IntroClip, PlaysForThreeSecondsWithItsStillEndingStoredOnce) {
  const auto file = build_tree_paths().content_dir / "title-intro.mp4";
  auto track = Mp4VideoTrack::open(file);
  ASSERT_TRUE(track) << track.error().text();
  EXPECT_EQ(track.value().codec(), "vp09");
  const auto& samples = track.value().samples();
  ASSERT_FALSE(samples.empty());
  EXPECT_NEAR(samples.back().time + samples.back().duration, 3.0, 0.01);
  EXPECT_LT(samples.size(), 60u) << "the still ending is stored picture by picture";

  auto opened = VideoDecoder::open(file);
  ASSERT_TRUE(opened) << opened.error().text();
  auto decoder = opened.take();
  std::size_t pictures = 0;
  double last_time = -1.0;
  while (const VideoFrame* frame = decoder->next_frame()) {
    EXPECT_EQ(frame->width, 1136);
    EXPECT_EQ(frame->height, 640);
    EXPECT_GT(frame->time, last_time);
    last_time = frame->time;
    ++pictures;
  }
  EXPECT_EQ(pictures, samples.size());
}

} // namespace
} // namespace wb::host
