#include "engine/tween/tween_service.h"

#include "engine/core/frame_step.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/tween/transform_properties.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace wb {

using detail::TweenLanes;
using detail::TweenSlotExtras;
using detail::TweenState;

namespace {

constexpr size_t k_initial_capacity = 64;
constexpr size_t k_block = k_ease_block;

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

// Below a few thousand tweens everything stays in the cache and asking for targets ahead only
// costs time.
constexpr size_t k_prefetch_from = 4096;

constexpr size_t k_max_properties = 256; // a lane names its property in one byte

// A block with more kinds of ease than this is eased lane by lane: a pass per kind over the whole
// block would cost more than it saves.
constexpr int k_max_passes = 6;

// The default ease and the linear one inline, every other curve through its function.
inline float eased(Ease ease, float p) {
  if (ease == Ease::OutQuad) return -p * (p - 2.0f);
  if (ease == Ease::Linear) return p;
  return ease_curve(ease)(p);
}

// A choice by bit mask rather than by branch, which the compiler keeps within vector code.
template <class T> T select(bool condition, T if_true, T if_false) {
  using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
  const Bits mask = Bits{0} - static_cast<Bits>(condition);
  return std::bit_cast<T>((std::bit_cast<Bits>(if_true) & mask) | (std::bit_cast<Bits>(if_false) & ~mask));
}

} // namespace

// The update's working space for one block of lanes: what the times and eases come to this frame,
// worked out for the whole block before anything is written.
struct TweenService::Block {
  size_t first = 0; // the lane of entry 0
  size_t count = 0;
  uint64_t edits = 0;       // the service's edit count when the block was worked out
  uint32_t kinds = 0;       // a bit for each kind of ease among the fast entries
  double progress[k_block]; // the progress each lane reaches this frame
  float linear[k_block];    // its linear progress within the cycle; 0 unless fast
  float eased[k_block];
  float value[k_block]; // what the fast entries' properties are given: from + (to - from) * eased
  Ease ease[k_block];
  // 1 for a running float tween staying within its cycle: written from the block's figures. The
  // rest (delays, turns to the next cycle, ends, vector values) go through advance_slow.
  unsigned char fast[k_block];
};

namespace {

// The arithmetic of the block, over plain arrays so that the compiler can turn it into vector
// code: a few simple passes, each of which it vectorises well, rather than one loop doing it all.
// Count is k_block for a full block (a fixed trip count vectorises at -O2) or 0 for the last,
// shorter one. OneClock: both clocks advance by the same time this frame, so no lane needs to
// choose.
template <size_t Count, bool OneClock>
void plan_lanes(const double* __restrict progress, const float* __restrict rate, const unsigned char* __restrict flags,
                const TweenState* __restrict state, double* __restrict out_progress, float* __restrict out_linear,
                unsigned char* __restrict out_fast, size_t count, float delta, float unscaled_delta) {
  const size_t n = Count ? Count : count;
  if constexpr (OneClock) {
    const auto dt = static_cast<double>(delta);
    for (size_t j = 0; j < n; ++j) out_progress[j] = progress[j] + dt * static_cast<double>(rate[j]);
  } else {
    for (size_t j = 0; j < n; ++j) {
      const float dt = select((flags[j] & detail::k_tween_unscaled) != 0, unscaled_delta, delta);
      out_progress[j] = progress[j] + static_cast<double>(dt) * static_cast<double>(rate[j]);
    }
  }
  // Without short-circuits, which would be branches.
  for (size_t j = 0; j < n; ++j) {
    const bool float_running = (state[j] == TweenState::Running) & ((flags[j] & detail::k_tween_wide) == 0);
    out_fast[j] = static_cast<unsigned char>(float_running & (out_progress[j] < 1.0 - k_progress_epsilon));
  }
  for (size_t j = 0; j < n; ++j) {
    const auto p = static_cast<float>(out_progress[j]);
    const float linear = select((flags[j] & detail::k_tween_backwards) != 0, 1.0f - p, p);
    out_linear[j] = select(out_fast[j] != 0, linear, 0.0f);
  }
}

// Chooses the form of plan_lanes for a block.
void plan_lanes_of(const TweenLanes& l, size_t first, size_t count, double* out_progress, float* out_linear,
                   unsigned char* out_fast, float delta, float unscaled_delta) {
  const bool one_clock = std::bit_cast<uint32_t>(delta) == std::bit_cast<uint32_t>(unscaled_delta);
  const double* progress = &l.progress[first];
  const float* rate = &l.rate[first];
  const unsigned char* flags = &l.flags[first];
  const TweenState* state = &l.state[first];
  if (count == k_block && one_clock)
    plan_lanes<k_block, true>(progress, rate, flags, state, out_progress, out_linear, out_fast, count, delta, delta);
  else if (count == k_block)
    plan_lanes<k_block, false>(progress, rate, flags, state, out_progress, out_linear, out_fast, count, delta,
                               unscaled_delta);
  else
    plan_lanes<0, false>(progress, rate, flags, state, out_progress, out_linear, out_fast, count, delta,
                         unscaled_delta);
}

// The values of a block's float tweens; the entries that are not fast come to nothing that is used.
template <size_t Count> void interpolate_lanes(const float* __restrict from, const float* __restrict to,
                                               const float* __restrict eased, float* __restrict out, size_t count) {
  const size_t n = Count ? Count : count;
  for (size_t j = 0; j < n; ++j) out[j] = from[j] + (to[j] - from[j]) * eased[j];
}

} // namespace

// Public entry points hold this while they run: completion steps they call may kill and start
// tweens, and lanes are only squeezed once the outermost entry point is done with them.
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

TweenService::TweenService() : m_block(std::make_unique<Block>()) {
  reserve(k_initial_capacity);
  m_property_table.reserve(k_max_properties);
}

TweenService::~TweenService() = default;

void TweenService::reserve(size_t count) {
  m_lanes.reserve(count);
  m_extras.reserve(count);
  m_free.reserve(count);
}

// --- starting -------------------------------------------------------------------------------

uint32_t TweenService::take_slot() {
  if (!m_free.empty()) {
    uint32_t slot = m_free.back();
    m_free.pop_back();
    return slot;
  }
  m_extras.emplace_back();
  return static_cast<uint32_t>(m_extras.size() - 1);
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
  if (!anchor || !anchor->alive() || property_index < 0) return {};
  const detail::ErasedTweenProperty& property = *m_property_table[static_cast<size_t>(property_index)];
  if (property.clamp == TweenClamp::ZeroToOne)
    for (int k = 0; k < property.size; ++k) end.v[k] = std::clamp(end.v[k], 0.0f, 1.0f);

  const size_t used = std::max(m_lanes.size(), m_extras.size());
  if (used == m_lanes.capacity() || used == m_extras.capacity()) reserve(std::max(k_initial_capacity, used * 2));
  const uint32_t slot = take_slot();
  const uint32_t lane = m_lanes.push(slot);
  m_lanes.target[lane] = target;
  m_lanes.alive[lane] = anchor->flag();
  m_lanes.property[lane] = static_cast<unsigned char>(property_index);
  m_lanes.ease[lane] = m_default_ease;
  count_ease(m_default_ease, 1);
  m_lanes.state[lane] = TweenState::Waiting;
  m_lanes.flags[lane] = property.write_float ? 0 : detail::k_tween_wide;
  m_lanes.to[lane] = end.v[0];
  m_lanes.rate[lane] = duration > 0.0f ? 1.0f / duration : 0.0f;

  TweenSlotExtras& x = m_extras[slot];
  x.anchor = anchor;
  x.owner = owner;
  x.end = end;
  x.rotate = RotateMode::Shortest;
  x.lane = lane;
  return Tween(this, slot, x.generation);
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

void TweenService::write_now(uint32_t lane, float e) const {
  const detail::ErasedTweenProperty& p = *m_property_table[m_lanes.property[lane]];
  void* target = m_lanes.target[lane];
  if (m_lanes.flags[lane] & detail::k_tween_wide) {
    const TweenSlotExtras& x = m_extras[m_lanes.slot[lane]];
    p.write(target, p, x.start, x.end, e);
  } else {
    p.write_float(target, p, m_lanes.from[lane], m_lanes.to[lane], e);
  }
}

void TweenService::update(float delta, float unscaled_delta) {
  Guard guard(*this);
  const uint64_t alive_before = detail::AnchorFlags::destroyed_count();
  // Tweens started by completion steps are appended past n and first advance next frame.
  const size_t n = m_lanes.size();
  m_updating = n;
  Block& block = *m_block;
  for (size_t first = 0; first < n; first += k_block) {
    plan_block(block, first, std::min(k_block, n - first), delta, unscaled_delta);
    ease_planned(block, 0);
    write_block(block, delta, unscaled_delta);
  }
  m_updating = 0;
  // Every target was checked this frame where one might have gone; unless one has gone meanwhile,
  // they are all known to be alive now.
  if (detail::AnchorFlags::destroyed_count() == alive_before) m_alive_at = alive_before;
}

void TweenService::plan_block(Block& b, size_t first, size_t count, float delta, float unscaled_delta) {
  b.first = first;
  b.count = count;
  b.edits = m_edits;
  const TweenLanes& l = m_lanes;
  plan_lanes_of(l, first, count, b.progress, b.linear, b.fast, delta, unscaled_delta);
  if (count < k_block) {
    // The batch kernels run over whole blocks; the entries past the last lane ease nothing.
    std::fill(b.linear + count, b.linear + k_block, 0.0f);
    std::fill(b.fast + count, b.fast + k_block, static_cast<unsigned char>(0));
  }
  std::copy_n(&l.ease[first], count, b.ease);
  // The kinds in use by all tweens will do, unless there are so many that the block's own are
  // worth finding out.
  if (std::popcount(m_ease_kinds) <= k_max_passes) {
    b.kinds = m_ease_kinds;
    return;
  }
  uint32_t kinds = 0;
  for (size_t j = 0; j < count; ++j) kinds |= static_cast<uint32_t>(b.fast[j]) << static_cast<int>(b.ease[j]);
  b.kinds = kinds;
}

// Eases the block's fast entries (one pass over the block for each kind of ease it holds), then works
// out the values they come to.
void TweenService::ease_planned(Block& b, size_t from) const {
  const int passes = std::popcount(b.kinds);
  if (passes == 1) {
    ease_block(static_cast<Ease>(std::countr_zero(b.kinds)), b.linear, b.eased);
  } else if (passes <= k_max_passes) {
    for (uint32_t kinds = b.kinds; kinds != 0; kinds &= kinds - 1)
      ease_block_where(static_cast<Ease>(std::countr_zero(kinds)), b.ease, b.linear, b.eased);
  } else {
    for (size_t j = from; j < b.count; ++j)
      if (b.fast[j]) b.eased[j] = eased(b.ease[j], b.linear[j]);
  }
  const float* lane_from = &m_lanes.from[b.first];
  const float* lane_to = &m_lanes.to[b.first];
  if (b.count == k_block)
    interpolate_lanes<k_block>(lane_from, lane_to, b.eased, b.value, b.count);
  else
    interpolate_lanes<0>(lane_from, lane_to, b.eased, b.value, b.count);
}

// Writes the block in lane order: runs of fast lanes on one property in one call each, the others
// one by one. A completion step run on the way may change tweens still to come (their ease or
// clock); the rest of the block is then worked out again.
size_t TweenService::write_block(Block& b, float delta, float unscaled_delta) {
  size_t j = 0;
  while (j < b.count) {
    const size_t lane = b.first + j;
    if (b.fast[j]) {
      j += write_run(b, j);
      continue;
    }
    const TweenState state = m_lanes.state[lane];
    if (state == TweenState::Waiting || state == TweenState::Running) {
      const float dt = (m_lanes.flags[lane] & detail::k_tween_unscaled) ? unscaled_delta : delta;
      advance_slow(static_cast<uint32_t>(lane), dt);
      if (m_edits != b.edits) {
        // Entries up to j are done; only those after it are used again.
        plan_block(b, b.first, b.count, delta, unscaled_delta);
        std::fill(b.fast, b.fast + j + 1, static_cast<unsigned char>(0));
        ease_planned(b, j + 1);
      }
    }
    ++j;
  }
  return b.count;
}

size_t TweenService::write_run(const Block& b, size_t from) {
  const size_t lane = b.first + from;
  const unsigned char property_index = m_lanes.property[lane];
  const detail::TweenRun run{
      &m_lanes.target[lane],   &m_lanes.alive[lane],         b.value + from, b.fast + from,
      &m_lanes.property[lane], &m_lanes.state[lane],         b.count - from, m_lanes.size() - lane,
      property_index,          m_updating > k_prefetch_from, m_alive_at,     &m_has_dead};
  const detail::ErasedTweenProperty& property = *m_property_table[property_index];
  const size_t n = property.write_run(property, run);
  std::copy_n(b.progress + from, n, &m_lanes.progress[lane]);
  return n;
}

// Everything but the common case: a dead target, the delay, the turn to the next cycle, the end.
void TweenService::advance_slow(uint32_t lane, float delta) {
  TweenLanes& l = m_lanes;
  if (target_may_have_gone() && !*l.alive[lane]) {
    l.state[lane] = TweenState::Dead;
    m_has_dead = true;
    return;
  }
  const double rate = static_cast<double>(l.rate[lane]);
  if (l.state[lane] == TweenState::Waiting) {
    l.progress[lane] += static_cast<double>(delta); // minus the delay still to run, in seconds
    if (!Clock::reached(l.progress[lane], 0.0)) return;
    double leftover = std::max(0.0, l.progress[lane]); // what is left of this frame
    begin(lane);
    l.progress[lane] = leftover * rate;
  } else {
    l.progress[lane] += static_cast<double>(delta) * rate;
  }
  if (!next_cycles(lane)) {
    finish(lane);
    return;
  }
  float p = l.rate[lane] > 0.0f ? static_cast<float>(l.progress[lane]) : 1.0f;
  if (l.flags[lane] & detail::k_tween_backwards) p = 1.0f - p;
  write_now(lane, eased(l.ease[lane], p));
}

void TweenService::begin(uint32_t lane) {
  TweenSlotExtras& x = m_extras[m_lanes.slot[lane]];
  const detail::ErasedTweenProperty& p = *m_property_table[m_lanes.property[lane]];
  x.start = p.read(m_lanes.target[lane], p);
  if (p.kind == TweenValueKind::Angles && x.rotate == RotateMode::Shortest)
    for (int k = 0; k < p.size; ++k) x.end.v[k] = x.start.v[k] + shortest_turn(x.end.v[k] - x.start.v[k]);
  m_lanes.from[lane] = x.start.v[0];
  m_lanes.to[lane] = x.end.v[0];
  m_lanes.state[lane] = TweenState::Running;
}

bool TweenService::next_cycles(uint32_t lane) {
  double& progress = m_lanes.progress[lane];
  int32_t& cycles_left = m_lanes.cycles_left[lane];
  const bool endless = cycles_left < 0;
  if (m_lanes.rate[lane] <= 0.0f) return endless; // an endless zero-length tween rests on its end value
  if (progress < 1.0 - k_progress_epsilon) return true;
  // One frame may span several cycles.
  double cycles = std::floor(progress + k_progress_epsilon);
  if (!endless && cycles > static_cast<double>(cycles_left)) return false;
  progress = std::max(0.0, progress - cycles);
  if (!endless) cycles_left -= static_cast<int32_t>(cycles);
  if ((m_lanes.flags[lane] & detail::k_tween_yoyo) && std::fmod(cycles, 2.0) != 0.0)
    m_lanes.flags[lane] ^= detail::k_tween_backwards;
  return true;
}

void TweenService::finish(uint32_t lane) {
  const uint32_t slot = m_lanes.slot[lane];
  if (*m_lanes.alive[lane]) {
    // The last cycle of a yoyo may be a backward one, which ends where the tween began.
    const unsigned char flags = m_lanes.flags[lane];
    bool backwards = flags & detail::k_tween_backwards;
    if ((flags & detail::k_tween_yoyo) && m_lanes.cycles_left[lane] % 2 == 1) backwards = !backwards;
    const TweenSlotExtras& x = m_extras[slot];
    const TweenValue& last = backwards ? x.start : x.end;
    const detail::ErasedTweenProperty& p = *m_property_table[m_lanes.property[lane]];
    p.write(m_lanes.target[lane], p, last, last, 1.0f); // exactly the end value
  }
  m_lanes.state[lane] = TweenState::Dead;
  m_has_dead = true;
  // Moved out first: the step may start tweens (growing the pool) or kill this one again.
  std::function<void()> step = std::move(m_extras[slot].on_complete);
  m_extras[slot].on_complete = nullptr;
  if (!step) return;
  // The slot's extras stay this tween's until the outermost guard releases it, but the step may
  // grow the pool: they are looked up again by slot.
  run_frame_step(step, [&] { return FrameStep{m_extras[slot].owner, "tween completion step", m_extras[slot].tag}; });
}

// --- killing --------------------------------------------------------------------------------

void TweenService::kill_lane(uint32_t lane, TweenKill how) {
  if (!is_live(m_lanes.state[lane])) return;
  if (how == TweenKill::Complete && m_lanes.cycles_left[lane] >= 0 && *m_lanes.alive[lane]) {
    if (m_lanes.state[lane] == TweenState::Waiting) begin(lane);
    finish(lane);
    return;
  }
  m_lanes.state[lane] = TweenState::Dead;
  m_has_dead = true;
}

template <class Match> size_t TweenService::kill_where(TweenKill how, Match match) {
  Guard guard(*this);
  size_t killed = 0;
  // Tweens that completion steps start during the kill are not part of it.
  for (uint32_t lane = 0, n = static_cast<uint32_t>(m_lanes.size()); lane < n; ++lane) {
    if (!is_live(m_lanes.state[lane]) || !match(m_extras[m_lanes.slot[lane]])) continue;
    kill_lane(lane, how);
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
  while (m_has_dead) {
    m_has_dead = false;
    ++m_depth;
    // First the slots of the dead are given back. Dropping their completion steps may run the
    // captures' destructors, which may kill (or start) tweens in turn: the lanes are still in
    // place for that, and what they kill is released in the next round.
    for (size_t lane = 0; lane < m_lanes.size(); ++lane) {
      if (m_lanes.state[lane] != TweenState::Dead) continue;
      m_lanes.state[lane] = TweenState::Free;
      count_ease(m_lanes.ease[lane], -1);
      TweenSlotExtras& x = m_extras[m_lanes.slot[lane]];
      x.anchor.reset();
      x.owner = nullptr;
      x.lane = detail::k_no_lane;
      ++x.generation;
      x.tag.clear(); // keeps its buffer for the slot's next tween
      m_free.push_back(m_lanes.slot[lane]);
      std::function<void()> step = std::move(x.on_complete);
      x.on_complete = nullptr;
    }
    // Then the lanes that were released are squeezed out, in order, without running any code.
    size_t kept = 0;
    for (size_t lane = 0; lane < m_lanes.size(); ++lane) {
      if (m_lanes.state[lane] == TweenState::Free) continue;
      if (kept != lane) {
        m_lanes.move(lane, kept);
        m_extras[m_lanes.slot[kept]].lane = static_cast<uint32_t>(kept);
      }
      ++kept;
    }
    m_lanes.truncate(kept);
    --m_depth;
  }
}

// --- queries and handles --------------------------------------------------------------------

bool TweenService::is_tweening_anchor(const detail::Anchor* id) const {
  for (size_t lane = 0; lane < m_lanes.size(); ++lane)
    if (is_live(m_lanes.state[lane]) && m_extras[m_lanes.slot[lane]].anchor.get() == id) return true;
  return false;
}

bool TweenService::is_tweening(const Object& target) const { return is_tweening_anchor(target.anchor().get()); }

bool TweenService::is_tweening(const Component& target) const { return is_tweening_anchor(target.anchor().get()); }

size_t TweenService::active_count() const {
  return static_cast<size_t>(std::count_if(m_lanes.state.begin(), m_lanes.state.end(), is_live));
}

uint32_t TweenService::live_lane(uint32_t slot, uint32_t generation) const {
  if (slot >= m_extras.size() || m_extras[slot].generation != generation) return detail::k_no_lane;
  const uint32_t lane = m_extras[slot].lane;
  return lane != detail::k_no_lane && is_live(m_lanes.state[lane]) ? lane : detail::k_no_lane;
}

void TweenService::count_ease(Ease ease, int change) {
  const auto kind = static_cast<size_t>(ease);
  m_ease_counts[kind] = static_cast<uint32_t>(static_cast<int64_t>(m_ease_counts[kind]) + change);
  const uint32_t bit = 1u << kind;
  m_ease_kinds = m_ease_counts[kind] > 0 ? m_ease_kinds | bit : m_ease_kinds & ~bit;
}

void TweenService::set_ease(uint32_t lane, Ease ease) {
  count_ease(m_lanes.ease[lane], -1);
  m_lanes.ease[lane] = ease;
  count_ease(ease, 1);
}

void TweenService::note_edit(uint32_t lane) {
  if (lane < m_updating) ++m_edits;
}

void TweenService::kill_one(uint32_t slot, uint32_t generation, TweenKill how) {
  const uint32_t lane = live_lane(slot, generation);
  if (lane == detail::k_no_lane) return;
  Guard guard(*this);
  kill_lane(lane, how);
}

} // namespace wb
