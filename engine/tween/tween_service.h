#pragma once

namespace wb {

// Placeholder until the tween service lands: the world's frame loop calls update() once a frame.
class TweenService {
public:
  void update(float /*delta*/, float /*unscaled_delta*/) {}
};

} // namespace wb
