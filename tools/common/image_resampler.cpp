#include "tools/common/image_resampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wb::tools {

namespace {

double catmull_rom(double t) {
  t = std::abs(t);
  if (t < 1.0) return (1.5 * t - 2.5) * t * t + 1.0;
  if (t < 2.0) return ((-0.5 * t + 2.5) * t - 4.0) * t + 2.0;
  return 0.0;
}

// The source taps that contribute to one destination pixel, with normalised weights.
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

// Weights are normalised over the whole kernel, including taps that fall outside the source:
// those read as transparent, which is what lets the border fade out instead of being stretched.
std::vector<Taps> compute_taps(int destination_size, double scale, double offset) {
  const double widen = scale < 1.0 ? 1.0 / scale : 1.0;
  const double support = 2.0 * widen;
  std::vector<Taps> all(static_cast<std::size_t>(destination_size));
  for (int d = 0; d < destination_size; ++d) {
    const double centre = (d + 0.5 - offset) / scale - 0.5;
    const int first = static_cast<int>(std::floor(centre - support)) + 1;
    const int last = static_cast<int>(std::ceil(centre + support)) - 1;
    Taps& taps = all[static_cast<std::size_t>(d)];
    taps.first = first;
    double sum = 0.0;
    std::vector<double> raw;
    for (int s = first; s <= last; ++s) {
      raw.push_back(catmull_rom((s - centre) / widen));
      sum += raw.back();
    }
    for (double w : raw) taps.weights.push_back(sum != 0.0 ? static_cast<float>(w / sum) : 0.0f);
  }
  return all;
}

// Adds the weighted taps of one destination pixel; `fetch(s)` gives the source pixel at tap s.
template <typename Fetch> void accumulate(const Taps& taps, int source_size, Fetch fetch, float* out) {
  for (std::size_t i = 0; i < taps.weights.size(); ++i) {
    const int s = taps.first + static_cast<int>(i);
    if (s < 0 || s >= source_size) continue;
    const float* in = fetch(s);
    for (int c = 0; c < 4; ++c) out[c] += taps.weights[i] * in[c];
  }
}

void clamp_pixel(float* pixel) {
  // Catmull-Rom's negative lobes can overshoot; keep the result a valid premultiplied colour.
  pixel[3] = std::clamp(pixel[3], 0.0f, 1.0f);
  for (int c = 0; c < 3; ++c) pixel[c] = std::clamp(pixel[c], 0.0f, pixel[3]);
}

} // namespace

PremultipliedImage ImageResampler::place(const PremultipliedImage& source, Placement placement, int canvas_width,
                                         int canvas_height) {
  const auto columns = compute_taps(canvas_width, placement.scale, placement.x);
  const auto rows = compute_taps(canvas_height, placement.scale, placement.y);

  PremultipliedImage horizontal(canvas_width, source.height);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < canvas_width; ++x) {
      accumulate(
          columns[static_cast<std::size_t>(x)], source.width, [&](int s) { return source.at(s, y); },
          horizontal.at(x, y));
    }
  }

  PremultipliedImage result(canvas_width, canvas_height);
  for (int y = 0; y < canvas_height; ++y) {
    const auto& taps = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < canvas_width; ++x) {
      float* out = result.at(x, y);
      accumulate(
          taps, source.height, [&](int s) { return horizontal.at(x, s); }, out);
      clamp_pixel(out);
    }
  }
  return result;
}

} // namespace wb::tools
