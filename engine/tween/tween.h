#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace wb {

class TweenService;

// A handle to a started tween: a slot of the service's pool and the generation of the tween that
// occupied it. A handle outlives its tween harmlessly: once the tween has ended (or its slot holds
// another tween) is_active() is false and every call does nothing.
//
// The setters are meant for the moment right after creation, before the tween's first frame:
//   tweens.scale(o, {0.96f, 0.96f, 0.96f}, 0.05f).delay(d).ease(Ease::InCubic).on_complete(next);
class Tween {
public:
  Tween() = default;

  bool is_active() const;
  // Ends the tween now (during the tween update: its slot is released at the end of that update).
  void kill(TweenKill how = TweenKill::Stop);

  Tween& ease(Ease ease);
  // Seconds before the first cycle; the start value is read when it has passed.
  Tween& delay(float seconds);
  // Number of cycles, -1 for endless.
  Tween& loops(int count, LoopType type = LoopType::Restart);
  Tween& tag(std::string_view tag);
  // Runs once, after the last cycle, from the tween update; not for kills without completion.
  Tween& on_complete(std::function<void()> step);
  Tween& rotate_mode(RotateMode mode);
  Tween& clock(TweenClock clock);

  friend bool operator==(const Tween&, const Tween&) = default;

private:
  friend class TweenService;
  Tween(TweenService* service, uint32_t slot, uint32_t generation)
      : m_service(service), m_slot(slot), m_generation(generation) {}
  // Runs edit on the slot if this handle's tween is still waiting or running.
  template <class Edit> Tween& edit(Edit edit);

  TweenService* m_service = nullptr;
  uint32_t m_slot = 0;
  uint32_t m_generation = 0;
};

} // namespace wb
