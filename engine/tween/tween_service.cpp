#include "engine/tween/tween_service.h"

#include "engine/core/frame_step.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/tween/transform_properties.h"

#include <algorithm>
#include <cmath>

namespace wb {

using detail::TweenSlot;
using detail::TweenSlotExtras;
using detail::TweenState;

namespace {

constexpr size_t k_initial_capacity = 64;

bool is_live(TweenState s) { return s == TweenState::Waiting || s == TweenState::Running; }

// The short way round from one angle to another, in (-180, 180].
float shortest_turn(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// Cycles end on frame boundaries too; in progress units the clock's allowance for a one-second cycle.
constexpr double k_progress_epsilon = Clock::k_time_epsilon;

// Targets are scattered over the heap, and with many tweens reaching each one's anchor and
// property is a cache miss. Asking for them a few tweens ahead (and for the slots that name them
// further ahead still) lets those misses overlap. Below a few thousand tweens everything stays in
// the cache and asking ahead only costs time.
constexpr size_t k_prefetch_distance = 16;
constexpr size_t k_prefetch_from = 4096;

constexpr size_t k_max_properties = 256; // a slot names its property in one byte

inline void prefetch_target(const TweenSlot& s) {
  __builtin_prefetch(s.alive);
  __builtin_prefetch(s.target, 1);
  __builtin_prefetch(static_cast<const char*>(s.target) + 64, 1);
}

// The default ease and the linear one inline, every other curve through its function.
inline float eased(Ease ease, float p) {
  if (ease == Ease::OutQuad) return -p * (p - 2.0f);
  if (ease == Ease::Linear) return p;
  return ease_curve(ease)(p);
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

TweenService::TweenService() {
  reserve(k_initial_capacity);
  m_property_table.reserve(k_max_properties);
}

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

const detail::ErasedTweenProperty* TweenService::intern(const detail::ErasedTweenProperty& property) {
  if (m_last_property >= 0 && *m_property_table[static_cast<size_t>(m_last_property)] == property)
    return m_property_table[static_cast<size_t>(m_last_property)];
  auto known = std::find(m_owned_properties.begin(), m_owned_properties.end(), property);
  return known != m_owned_properties.end() ? &*known : &m_owned_properties.emplace_back(property);
}

int TweenService::index_of(const detail::ErasedTweenProperty* property) {
  if (m_last_property >= 0 && m_property_table[static_cast<size_t>(m_last_property)] == property)
    return m_last_property;
  auto known = std::find(m_property_table.begin(), m_property_table.end(), property);
  if (known == m_property_table.end()) {
    if (m_property_table.size() == k_max_properties) {
      log_error("tween: more than {} distinct properties; nothing is tweened", k_max_properties);
      return -1;
    }
    known = m_property_table.insert(known, property);
  }
  m_last_property = static_cast<int>(known - m_property_table.begin());
  return m_last_property;
}

Tween TweenService::refuse_property() {
  log_error("tween: a property without getter or setter was asked for; nothing is tweened");
  return {};
}

Tween TweenService::start(void* target, const std::shared_ptr<detail::Anchor>& anchor, const Object* owner,
                          int property_index, TweenValue end, float duration) {
  if (!anchor || !anchor->alive || property_index < 0) return {};
  const detail::ErasedTweenProperty& property = *m_property_table[static_cast<size_t>(property_index)];
  if (property.clamp == TweenClamp::ZeroToOne)
    for (int k = 0; k < property.size; ++k) end.v[k] = std::clamp(end.v[k], 0.0f, 1.0f);

  uint32_t index = take_slot();
  TweenSlot& s = m_slots[index];
  s = TweenSlot{};
  s.target = target;
  s.alive = anchor.get();
  s.property = static_cast<unsigned char>(property_index);
  s.ease = m_default_ease;
  s.state = TweenState::Waiting;
  s.flags = property.write_float ? 0 : detail::k_tween_wide;
  s.to = end.v[0];
  s.rate = duration > 0.0f ? 1.0f / duration : 0.0f;

  TweenSlotExtras& x = m_extras[index];
  x.anchor = anchor;
  x.owner = owner;
  x.end = end;
  x.rotate = RotateMode::Shortest;
  m_order.push_back(index);
  return Tween(this, index, x.generation);
}

namespace {
namespace tp = transform_properties;

// One axis of a property as an object of its own: clang before 18 takes no element of an array as
// a template argument, only a whole object.
template <const auto& Axes, int A> struct AxisProperty { static constexpr auto value = Axes[A]; };

// The single-axis properties as compile-time arguments, chosen by the run-time axis.
template <const auto& Axes> Tween axis_tween(TweenService& service, Object& target, Axis axis, float end, float d) {
  switch (axis) {
  case Axis::X: return service.to<AxisProperty<Axes, 0>::value>(target, end, d);
  case Axis::Y: return service.to<AxisProperty<Axes, 1>::value>(target, end, d);
  case Axis::Z: return service.to<AxisProperty<Axes, 2>::value>(target, end, d);
  }
  return {};
}
} // namespace

Tween TweenService::scale(Object& target, Vec3 end, float d) { return to<tp::local_scale>(target, end, d); }
Tween TweenService::scale_axis(Object& target, Axis axis, float end, float d) {
  return axis_tween<tp::local_scale_axis>(*this, target, axis, end, d);
}
Tween TweenService::move_local(Object& target, Vec3 end, float d) { return to<tp::local_position>(target, end, d); }
Tween TweenService::move_local_axis(Object& target, Axis axis, float end, float d) {
  return axis_tween<tp::local_position_axis>(*this, target, axis, end, d);
}
Tween TweenService::move_world(Object& target, Vec3 end, float d) { return to<tp::world_position>(target, end, d); }
Tween TweenService::move_world_axis(Object& target, Axis axis, float end, float d) {
  return axis_tween<tp::world_position_axis>(*this, target, axis, end, d);
}
Tween TweenService::rotate_local(Object& target, Vec3 end, float d) { return to<tp::local_rotation>(target, end, d); }
Tween TweenService::rotate_world(Object& target, Vec3 end, float d) { return to<tp::world_rotation>(target, end, d); }

// --- the frame ------------------------------------------------------------------------------

void TweenService::write_now(const TweenSlot& s, const TweenSlotExtras& x, float e) const {
  const detail::ErasedTweenProperty& p = *m_property_table[s.property];
  if (s.flags & detail::k_tween_wide)
    p.write(s.target, p, x.start, x.end, e);
  else
    p.write_float(s.target, p, s.from, s.to, e);
}

void TweenService::update(float delta, float unscaled_delta) {
  Guard guard(*this);
  const detail::ErasedTweenProperty* const* properties = m_property_table.data();
  // Tweens started by completion steps are appended past n and first advance next frame.
  const size_t n = m_order.size();
  const bool prefetch = n > k_prefetch_from;
  for (size_t i = 0; i < n; ++i) {
    if (prefetch && i + 2 * k_prefetch_distance < n) {
      __builtin_prefetch(&m_slots[m_order[i + 2 * k_prefetch_distance]]);
      prefetch_target(m_slots[m_order[i + k_prefetch_distance]]);
    }
    uint32_t index = m_order[i];
    TweenSlot& s = m_slots[index];
    float dt = (s.flags & detail::k_tween_unscaled) ? unscaled_delta : delta;
    // The common case inline: a running float tween staying within its cycle.
    if (s.state == TweenState::Running && !(s.flags & detail::k_tween_wide) && s.alive->alive) {
      double progress = s.progress + static_cast<double>(dt) * static_cast<double>(s.rate);
      if (progress < 1.0 - k_progress_epsilon) {
        s.progress = progress;
        auto p = static_cast<float>(progress);
        if (s.flags & detail::k_tween_backwards) p = 1.0f - p;
        const detail::ErasedTweenProperty& property = *properties[s.property];
        property.write_float(s.target, property, s.from, s.to, eased(s.ease, p));
        continue;
      }
    }
    if (s.state == TweenState::Waiting || s.state == TweenState::Running) advance_slow(index, dt);
  }
}

// Everything but the common case: a dead target, the delay, the turn to the next cycle, the end.
void TweenService::advance_slow(uint32_t index, float delta) {
  TweenSlot& s = m_slots[index];
  if (!s.alive->alive) {
    s.state = TweenState::Dead;
    m_has_dead = true;
    return;
  }
  if (s.state == TweenState::Waiting) {
    s.progress += static_cast<double>(delta); // minus the delay still to run, in seconds
    if (!Clock::reached(s.progress, 0.0)) return;
    double leftover = std::max(0.0, s.progress); // what is left of this frame
    begin(s, m_extras[index]);
    s.progress = leftover * static_cast<double>(s.rate);
  } else {
    s.progress += static_cast<double>(delta) * static_cast<double>(s.rate);
  }
  if (!next_cycles(s)) {
    finish(index);
    return;
  }
  float p = s.rate > 0.0f ? static_cast<float>(s.progress) : 1.0f;
  if (s.flags & detail::k_tween_backwards) p = 1.0f - p;
  write_now(s, m_extras[index], eased(s.ease, p));
}

void TweenService::begin(TweenSlot& s, TweenSlotExtras& x) {
  const detail::ErasedTweenProperty& p = *m_property_table[s.property];
  x.start = p.read(s.target, p);
  if (p.kind == TweenValueKind::Angles && x.rotate == RotateMode::Shortest)
    for (int k = 0; k < p.size; ++k) x.end.v[k] = x.start.v[k] + shortest_turn(x.end.v[k] - x.start.v[k]);
  s.from = x.start.v[0];
  s.to = x.end.v[0];
  s.state = TweenState::Running;
}

bool TweenService::next_cycles(TweenSlot& s) {
  const bool endless = s.cycles_left < 0;
  if (s.rate <= 0.0f) return endless; // an endless zero-length tween rests on its end value
  if (s.progress < 1.0 - k_progress_epsilon) return true;
  // One frame may span several cycles.
  double cycles = std::floor(s.progress + k_progress_epsilon);
  if (!endless && cycles > static_cast<double>(s.cycles_left)) return false;
  s.progress = std::max(0.0, s.progress - cycles);
  if (!endless) s.cycles_left -= static_cast<int32_t>(cycles);
  if ((s.flags & detail::k_tween_yoyo) && std::fmod(cycles, 2.0) != 0.0) s.flags ^= detail::k_tween_backwards;
  return true;
}

void TweenService::finish(uint32_t index) {
  TweenSlot& s = m_slots[index];
  const TweenSlotExtras& x = m_extras[index];
  if (s.alive->alive) {
    // The last cycle of a yoyo may be a backward one, which ends where the tween began.
    bool backwards = s.flags & detail::k_tween_backwards;
    if ((s.flags & detail::k_tween_yoyo) && s.cycles_left % 2 == 1) backwards = !backwards;
    const TweenValue& last = backwards ? x.start : x.end;
    const detail::ErasedTweenProperty& p = *m_property_table[s.property];
    p.write(s.target, p, last, last, 1.0f); // exactly the end value
  }
  s.state = TweenState::Dead;
  m_has_dead = true;
  // Moved out first: the step may start tweens (growing the pool) or kill this one again.
  std::function<void()> step = std::move(m_extras[index].on_complete);
  m_extras[index].on_complete = nullptr;
  if (!step) return;
  // The slot's extras stay this tween's until the outermost guard releases it, but the step may
  // grow the pool: they are looked up again by index.
  run_frame_step(step, [&] { return FrameStep{m_extras[index].owner, "tween completion step", m_extras[index].tag}; });
}

// --- killing --------------------------------------------------------------------------------

void TweenService::kill_slot(uint32_t index, TweenKill how) {
  TweenSlot& s = m_slots[index];
  if (!is_live(s.state)) return;
  if (how == TweenKill::Complete && s.cycles_left >= 0 && s.alive->alive) {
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
