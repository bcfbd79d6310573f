/*
 * Adds a clock to the countdown: its needle moves and its animation plays when the second changes,
 * while Set turns the needle back to zero.
 */
#include "core/localization/time/SimpleTimeUIWithClock.h"

#include "engine/animation/Animator.h"

namespace quimbrell {
namespace {

constexpr char tickState[] = "Tick";
constexpr float degreesPerTick = -45;

}  // namespace

ENGINE_COMPONENT(SimpleTimeUIWithClock);

void SimpleTimeUIWithClock::Fields(engine::Archive& a) {
  SimpleTimeUI::Fields(a);
  a("clockAnimator", clockAnimator);
  a("needleRoot", needleRoot);
}

void SimpleTimeUIWithClock::Set(int seconds) {
  SimpleTimeUI::Set(seconds);
  needleRoot->localEuler = engine::Vec3(0);
  clockAnimator->Play(tickState);
}

void SimpleTimeUIWithClock::OnStep(int seconds) {
  // Steps come several times a second, and parity tells a new one: after a 7, another 7 is ignored
  // and 6 ticks.
  if (seconds % 2 == previousSecond) return;
  previousSecond = seconds % 2;
  // Eight ticks reach -360, which fmod brings back to zero, so the angle stays bounded.
  needleRoot->localEuler.z = std::fmod(needleRoot->localEuler.z + degreesPerTick, 360.f);
  clockAnimator->Play(tickState);
}

}  // namespace quimbrell
