#pragma once

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/time/frame_rate.h"

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

class AppProbe;

namespace wb {
class EventSystem;
class InputField;
class Object;
class World;
} // namespace wb

namespace wb::host {

// A random user for the headless runner, repeatable from its seed: it taps controls that a finger
// can reach (on the screen, drawn there and not covered) and random points on the screen, drags, presses and lets go,
// scrolls what scrolls, presses back, types text and editing keys into a focused field, and waits, on the simulated
// clock of the headless runner. At the parents' gate it reads the challenge's words, as a parent does, and often types
// the answer, so that it also plays behind the gate.
//
// It checks the app as it goes: after every frame that input is not locked for longer than
// k_longest_lock, and after every k_batch events everything AppProbe checks. The first failure
// ends the play, naming the seed and the number of the event after which it was found.
class Monkey {
public:
  static constexpr double k_longest_lock = 2.0;
  static constexpr int k_batch = 20;
  static constexpr int k_frame_rate = wb::k_frame_rate;

  struct Figures {
    std::int64_t events = 0;
    std::int64_t frames = 0;
    std::int64_t checks = 0;
    int starts = 0;
    int gate_answers = 0;
    std::set<std::string> screens;
  };

  Monkey(std::uint32_t seed, std::int64_t budget);

  // Plays on one start of the app until the budget is spent, the app quits (a back on the home
  // screen), or a check fails.
  Result<void> play(World& world, EventSystem& events, const AppProbe& checks, Vec2 screen);
  bool spent() const { return m_figures.events >= m_budget; }
  const Figures& figures() const { return m_figures; }
  std::uint32_t seed() const { return m_seed; }
  // A failure as it is reported: the seed and the event number first, so that it can be replayed.
  std::string failure_text(const Error& error) const;

private:
  Result<void> frames(int count);
  Result<void> wait_for_home();
  Result<void> event();
  Result<void> tap(Vec2 at);
  Result<void> drag(Vec2 from, Vec2 by, int steps);
  Result<void> held_pointer();
  // Drags a scroll view that holds more than it shows up or down, as a person looks for what lies
  // beyond its edge; nothing when no such view is on screen and reachable.
  std::optional<Result<void>> scroll();
  Result<void> back();
  Result<void> typing();
  Result<void> pause();
  // Types the gate's answer on its keypad, now and then; nothing when it does not (no gate with a
  // readable challenge is open, or not this time).
  std::optional<Result<void>> answer_gate();

  int range(int low, int high);
  bool chance(double p);
  Vec2 random_point();
  Vec2 on_screen(Vec2 point) const;
  // The centre of a control a finger reaches there, or a random point when none is found.
  Vec2 control_point();
  std::string random_text();
  bool on_home_screen() const;
  InputField* focused_field() const;

  std::uint32_t m_seed;
  std::int64_t m_budget;
  std::mt19937 m_rng;
  Figures m_figures;
  World* m_world = nullptr;
  EventSystem* m_events = nullptr;
  Vec2 m_screen;
  std::optional<Vec2> m_held;
  double m_locked_since = -1.0;
  bool m_quit = false;
};

} // namespace wb::host
