#include "engine/tween/tween_service.h"

#include "engine/core/log.h"
#include "engine/tween/transform_properties.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace wb {

using detail::TweenSlot;
using detail::TweenSlotExtras;
using detail::TweenState;

namespace {

// Frame times are sums of binary fractions; a tween that ends exactly on a frame boundary must not
// slip to the next frame because the sum came out a hair short.
constexpr double k_time_epsilon = 1e-6;
constexpr size_t k_initial_capacity = 64;

bool is_live(TweenState s) { return s == TweenState::Waiting || s == TweenState::Running; }

// The short way round from one angle to another, in (-180, 180].
float shortest_turn(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

TweenValue mix(const TweenValue& a, const TweenValue& b, float t) {
  TweenValue out;
  for (int k = 0; k < 4; ++k) out.v[k] = a.v[k] + (b.v[k] - a.v[k]) * t;
  return out;
}

const TweenProperty<Object, float>& axis_of(const std::array<TweenProperty<Object, float>, 3>& axes, Axis axis) {
  return axes[static_cast<size_t>(axis)];
}

} // namespace

// Public entry points hold this while they run: completion steps they call may kill and start
// tweens, and slots are only released once the outermost entry point is done with them.
class TweenService::Guard {
public:
  explicit Guard(TweenService& s) : m_s(s) { ++m_s.m_depth; }
  ~Guard() {
    if (--m_s.m_depth == 0) m_s.release_dead();
  }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

private:
  TweenService& m_s;
};

TweenService::TweenService() { reserve(k_initial_capacity); }

void TweenService::reserve(size_t count) {
  m_slots.reserve(count);
  m_extras.reserve(count);
  m_free.reserve(count);
  m_order.reserve(count);
}

// --- starting -------------------------------------------------------------------------------

uint32_t TweenService::take_slot() {
  if (!m_free.empty()) {
    uint32_t index = m_free.back();
    m_free.pop_back();
    return index;
  }
  if (m_slots.size() == m_slots.capacity()) reserve(std::max(k_initial_capacity, m_slots.size() * 2));
  m_slots.emplace_back();
  m_extras.emplace_back();
  return static_cast<uint32_t>(m_slots.size() - 1);
}

Tween TweenService::start(void* target, const std::shared_ptr<detail::Anchor>& anchor, const Object* owner,
                          const detail::ErasedTweenProperty& property, TweenValue end, float duration) {
  if (!anchor || !anchor->alive) return {};
  if (!property.read || !property.write || !property.get || !property.set) {
    log_error("tween: a property without getter or setter was asked for; nothing is tweened");
    return {};
  }
  if (property.clamp == TweenClamp::ZeroToOne)
    for (int k = 0; k < property.size; ++k) end.v[k] = std::clamp(end.v[k], 0.0f, 1.0f);

  uint32_t index = take_slot();
  TweenSlot& s = m_slots[index];
  s = TweenSlot{};
  s.target = target;
  s.alive = anchor.get();
  s.write = property.write;
  s.set = property.set;
  s.end = end;
  s.duration = duration > 0.0f ? duration : 0.0f;
  s.ease = m_default_ease;
  s.state = TweenState::Waiting;
  s.kind = property.kind;
  s.size = static_cast<unsigned char>(property.size);

  TweenSlotExtras& x = m_extras[index];
  x.anchor = anchor;
  x.owner = owner;
  x.read = property.read;
  x.get = property.get;
  m_order.push_back(index);
  return Tween(this, index, x.generation);
}

Tween TweenService::scale(Object& target, Vec3 end, float duration) {
  return to(target, transform_properties::local_scale, end, duration);
}
Tween TweenService::scale_axis(Object& target, Axis axis, float end, float duration) {
  return to(target, axis_of(transform_properties::local_scale_axis, axis), end, duration);
}
Tween TweenService::move_local(Object& target, Vec3 end, float duration) {
  return to(target, transform_properties::local_position, end, duration);
}
Tween TweenService::move_local_axis(Object& target, Axis axis, float end, float duration) {
  return to(target, axis_of(transform_properties::local_position_axis, axis), end, duration);
}
Tween TweenService::move_world(Object& target, Vec3 end, float duration) {
  return to(target, transform_properties::world_position, end, duration);
}
Tween TweenService::move_world_axis(Object& target, Axis axis, float end, float duration) {
  return to(target, axis_of(transform_properties::world_position_axis, axis), end, duration);
}
Tween TweenService::rotate_local(Object& target, Vec3 end, float duration) {
  return to(target, transform_properties::local_rotation, end, duration);
}
Tween TweenService::rotate_world(Object& target, Vec3 end, float duration) {
  return to(target, transform_properties::world_rotation, end, duration);
}

// --- the frame ------------------------------------------------------------------------------

void TweenService::update(float delta, float unscaled_delta) {
  Guard guard(*this);
  // Tweens started by completion steps are appended past n and first advance next frame.
  for (size_t i = 0, n = m_order.size(); i < n; ++i) {
    uint32_t index = m_order[i];
    const TweenSlot& s = m_slots[index];
    if (!is_live(s.state)) continue;
    advance(index, s.clock == TweenClock::Unscaled ? unscaled_delta : delta);
  }
}

void TweenService::advance(uint32_t index, float delta) {
  TweenSlot& s = m_slots[index];
  if (!s.alive->alive) {
    s.state = TweenState::Dead;
    m_has_dead = true;
    return;
  }
  s.time += static_cast<double>(delta);
  if (s.state == TweenState::Waiting) {
    if (s.time + k_time_epsilon < 0.0) return;
    s.time = std::max(0.0, s.time);
    begin(s, m_extras[index]);
  }
  if (!next_cycles(s)) {
    finish(index);
    return;
  }
  write_at(s);
}

void TweenService::begin(TweenSlot& s, const TweenSlotExtras& x) {
  x.read(s.target, x.get, s.start);
  if (s.kind == TweenValueKind::Angles && s.rotate == RotateMode::Shortest)
    for (int k = 0; k < s.size; ++k) s.end.v[k] = s.start.v[k] + shortest_turn(s.end.v[k] - s.start.v[k]);
  s.state = TweenState::Running;
}

bool TweenService::next_cycles(TweenSlot& s) {
  const bool endless = s.loops < 0;
  if (s.duration <= 0.0f) return endless; // an endless zero-length tween rests on its end value
  const double duration = static_cast<double>(s.duration);
  if (s.time + k_time_epsilon < duration) return true;
  // One frame may span several cycles.
  double cycles = std::floor((s.time + k_time_epsilon) / duration);
  if (!endless && cycles > static_cast<double>(s.loops - 1 - s.loop)) return false;
  s.time = std::max(0.0, s.time - cycles * duration);
  if (endless)
    s.loop = (s.loop + static_cast<int32_t>(std::fmod(cycles, 2.0))) & 1;
  else
    s.loop += static_cast<int32_t>(cycles);
  return true;
}

void TweenService::write_at(TweenSlot& s) {
  float p = s.duration > 0.0f ? static_cast<float>(s.time / static_cast<double>(s.duration)) : 1.0f;
  if (s.loop_type == LoopType::Yoyo && (s.loop & 1)) p = 1.0f - p;
  s.write(s.target, s.set, mix(s.start, s.end, ease_value(s.ease, p)));
}

void TweenService::finish(uint32_t index) {
  TweenSlot& s = m_slots[index];
  if (s.alive->alive) {
    // A yoyo with an even number of cycles ends where it began.
    bool back_home = s.loop_type == LoopType::Yoyo && s.loops % 2 == 0;
    s.write(s.target, s.set, back_home ? s.start : s.end);
  }
  s.state = TweenState::Dead;
  m_has_dead = true;
  // Moved out first: the step may start tweens (growing the pool) or kill this one again.
  std::function<void()> step = std::move(m_extras[index].on_complete);
  m_extras[index].on_complete = nullptr;
  if (!step) return;
  try {
    step();
  } catch (const std::exception& e) {
    log_error("tween completion step failed: {}", e.what());
  } catch (...) {
    log_error("tween completion step failed with an unknown exception");
  }
}

// --- killing --------------------------------------------------------------------------------

void TweenService::kill_slot(uint32_t index, TweenKill how) {
  TweenSlot& s = m_slots[index];
  if (!is_live(s.state)) return;
  if (how == TweenKill::Complete && s.loops >= 0 && s.alive->alive) {
    if (s.state == TweenState::Waiting) begin(s, m_extras[index]);
    finish(index);
    return;
  }
  s.state = TweenState::Dead;
  m_has_dead = true;
}

template <class Match> size_t TweenService::kill_where(TweenKill how, Match match) {
  Guard guard(*this);
  size_t killed = 0;
  // Tweens that completion steps start during the kill are not part of it.
  for (size_t i = 0, n = m_order.size(); i < n; ++i) {
    uint32_t index = m_order[i];
    if (!is_live(m_slots[index].state) || !match(m_extras[index])) continue;
    kill_slot(index, how);
    ++killed;
  }
  return killed;
}

size_t TweenService::kill_anchor(const detail::Anchor* id, TweenKill how) {
  return kill_where(how, [&](const TweenSlotExtras& x) { return x.anchor.get() == id; });
}

size_t TweenService::kill(const Object& target, TweenKill how, KillScope scope) {
  if (scope == KillScope::Target) return kill_anchor(target.anchor().get(), how);
  const detail::Anchor* id = target.anchor().get();
  return kill_where(how, [&](const TweenSlotExtras& x) { return x.anchor.get() == id || x.owner == &target; });
}

size_t TweenService::kill(const Component& target, TweenKill how) { return kill_anchor(target.anchor().get(), how); }

size_t TweenService::kill_tag(std::string_view tag, TweenKill how) {
  return kill_where(how, [&](const TweenSlotExtras& x) { return x.tag == tag; });
}

size_t TweenService::kill_all(TweenKill how) {
  return kill_where(how, [](const TweenSlotExtras&) { return true; });
}

void TweenService::release_dead() {
  // Releasing drops completion steps, whose captures' destructors could kill tweens in turn.
  while (m_has_dead) {
    m_has_dead = false;
    ++m_depth;
    size_t kept = 0;
    for (size_t i = 0; i < m_order.size(); ++i) {
      uint32_t index = m_order[i];
      TweenSlot& s = m_slots[index];
      if (s.state != TweenState::Dead) {
        m_order[kept++] = index;
        continue;
      }
      s = TweenSlot{};
      TweenSlotExtras& x = m_extras[index];
      x.anchor.reset();
      x.owner = nullptr;
      ++x.generation;
      x.tag.clear(); // keeps its buffer for the slot's next tween
      x.on_complete = nullptr;
      m_free.push_back(index);
    }
    m_order.resize(kept);
    --m_depth;
  }
}

// --- queries and handles --------------------------------------------------------------------

bool TweenService::is_tweening_anchor(const detail::Anchor* id) const {
  return std::any_of(m_order.begin(), m_order.end(),
                     [&](uint32_t i) { return is_live(m_slots[i].state) && m_extras[i].anchor.get() == id; });
}

bool TweenService::is_tweening(const Object& target) const { return is_tweening_anchor(target.anchor().get()); }

bool TweenService::is_tweening(const Component& target) const { return is_tweening_anchor(target.anchor().get()); }

size_t TweenService::active_count() const {
  return static_cast<size_t>(
      std::count_if(m_order.begin(), m_order.end(), [&](uint32_t i) { return is_live(m_slots[i].state); }));
}

TweenSlot* TweenService::live_slot(uint32_t slot, uint32_t generation) {
  if (slot >= m_slots.size() || m_extras[slot].generation != generation) return nullptr;
  return is_live(m_slots[slot].state) ? &m_slots[slot] : nullptr;
}

void TweenService::kill_one(uint32_t slot, uint32_t generation, TweenKill how) {
  if (!live_slot(slot, generation)) return;
  Guard guard(*this);
  kill_slot(slot, how);
}

} // namespace wb
