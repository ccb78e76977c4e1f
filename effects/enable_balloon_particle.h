#pragma once

#include "engine/core/registered.h"
#include "engine/time/sequence.h"

// The balloon effect's timeline: three seconds after the effect is handed out, the coloured
// balloons of its sibling "balloon-test" stop coming (those in flight fly on), and a second later
// this object's child "balloon" is shown.
class EnableBalloonParticle : public wb::Registered<EnableBalloonParticle> {
public:
  static constexpr float k_emission_seconds = 3.0f;
  static constexpr float k_balloon_after = 1.0f;

  static void bind(wb::ClassBinder<EnableBalloonParticle>&) {}

protected:
  void on_enable() override;
  void on_disable() override;

private:
  wb::Sequence BalloonEnable();
};
