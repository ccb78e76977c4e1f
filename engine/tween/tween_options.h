#pragma once

namespace wb {

// The vocabulary of tween options, shared by the service, its handles and property adapters.

// How a tween with more than one loop plays its later cycles.
enum class LoopType : unsigned char {
  Restart, // every cycle replays from the start value captured when the tween began
  Yoyo,    // every second cycle plays backwards, from the end value to the start value
};

// How a rotation tween treats its end angles.
enum class RotateMode : unsigned char {
  // Each end angle is reduced modulo 360 and the rotation turns the short way round, so a target
  // that is a whole number of turns away does not move.
  Shortest,
  // The angles change by the full difference, so 0 -> -360 makes one whole clockwise turn.
  Beyond360,
};

// Which clock a tween advances on.
enum class TweenClock : unsigned char {
  Scaled,   // game time: follows the time scale
  Unscaled, // real frame time: keeps running when game time is slowed or stopped
};

// What killing a tween does with it.
enum class TweenKill : unsigned char {
  Stop,     // leave the property where it stands; the completion step does not run
  Complete, // jump to the end value and run the completion step (endless tweens are only stopped)
};

// Which tweens "the tweens of an object" are.
enum class KillScope : unsigned char {
  Target,              // tweens whose target is the object itself (its transform)
  TargetAndComponents, // also tweens whose target is one of the object's components
};

// One axis of a vector property.
enum class Axis : unsigned char { X, Y, Z };

// Whether a float-valued property keeps its end value within 0..1 (fill amounts, volumes).
enum class TweenClamp : unsigned char { None, ZeroToOne };

// Whether a property's components are angles in degrees, to which the rotate modes apply.
enum class TweenValueKind : unsigned char { Plain, Angles };

} // namespace wb
