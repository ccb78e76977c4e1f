#pragma once

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <vector>

namespace wb::test {

// What a recipe changes, one number each.
enum class Channel { ScaleX, ScaleY, ScaleZ, RotationZ, PositionY, Alpha };

inline float read_channel(const Object& o, Channel c) {
  const Transform& t = o.transform();
  switch (c) {
  case Channel::ScaleX: return t.local_scale().x;
  case Channel::ScaleY: return t.local_scale().y;
  case Channel::ScaleZ: return t.local_scale().z;
  case Channel::RotationZ: return t.local_rotation().z;
  case Channel::PositionY: return t.local_position().y;
  case Channel::Alpha: return o.get_component<Text>() ? o.get_component<Text>()->alpha() : 0.0f;
  }
  return 0.0f;
}

// One step of a recipe as written down: from `start` seconds after the call, the channel goes
// from the previous step's end value (the value at the call for the first) to `to` in `duration`.
struct Step {
  Channel channel;
  double start;
  double duration;
  float to;
  Ease ease = Ease::OutQuad;
};

// "scale to (x, y, z)" is three steps that start together.
inline void scale_steps(std::vector<Step>& out, double start, double duration, Vec3 to, Ease ease = Ease::OutQuad) {
  out.push_back({Channel::ScaleX, start, duration, to.x, ease});
  out.push_back({Channel::ScaleY, start, duration, to.y, ease});
  out.push_back({Channel::ScaleZ, start, duration, to.z, ease});
}

// A reference for the recipes, worked out from their written timings alone: the value of a
// channel at time t after the call. A later step overrides an earlier one once it has begun.
class RecipeTimeline {
public:
  explicit RecipeTimeline(std::vector<Step> steps) : m_steps(std::move(steps)) {
    std::stable_sort(m_steps.begin(), m_steps.end(), [](const Step& a, const Step& b) { return a.start < b.start; });
  }

  float value(Channel c, float at_call, double t) const {
    float value = at_call;
    float from = at_call;
    for (const Step& s : m_steps) {
      if (s.channel != c) continue;
      if (s.start > t + 1e-6) break;
      double p = s.duration > 0.0 ? std::clamp((t - s.start) / s.duration, 0.0, 1.0) : 1.0;
      value = from + (s.to - from) * ease_value(s.ease, static_cast<float>(p));
      from = s.to;
    }
    return value;
  }

  // When the last step ends.
  double end() const {
    double e = 0.0;
    for (const Step& s : m_steps) e = std::max(e, s.start + s.duration);
    return e;
  }

private:
  std::vector<Step> m_steps;
};

} // namespace wb::test
