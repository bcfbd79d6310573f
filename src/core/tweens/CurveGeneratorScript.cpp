/*
 * Simulates a fall with drag and then inverts the result. Simulate fills the altitude curve first,
 * and Generate then searches it for the time at which each distance is reached. The search halves
 * an interval, so it relies on a distance that grows with time.
 */
#include "core/tweens/CurveGeneratorScript.h"

#include <numbers>

#include "engine/scene/Node.h"

namespace quimbrell {
namespace {

constexpr float keySpacing = 0.25f;
constexpr int mostHalvings = 64;  // ends the search for a distance that is never reached

}  // namespace

ENGINE_COMPONENT(CurveGeneratorScript);

void CurveGeneratorScript::Fields(engine::Archive& a) {
  a("keyAmount", keyAmount);
  a("E", E);
  a("mass", mass);
  a("gravity", gravity);
  a("rho", rho);
  a("coefficient", coefficient);
  a("radius", radius);
  a("scale_factor", scale_factor);
  a("timestep", timestep);
  a("totalTime", totalTime);
  a("output", output);
}

void CurveGeneratorScript::Generate() {
  Simulate();
  output = {};
  output.AddKey(0, 0);
  for (int i = 1; i <= keyAmount; ++i) {
    const float y = static_cast<float>(i) * keySpacing;
    // Time is the key and distance the value. With 10 keys the last one stands for 2.5 units.
    output.AddKey(Search(0, totalTime, y), y);
  }
}

// Velocity Verlet steps with quadratic drag.
void CurveGeneratorScript::Simulate() {
  accelarationCurve = speedCurve = altitudeCurve = {};
  // Dividing by 10000 undoes the hundredths squared: a radius of 10 gives about 0.0314.
  const float area = std::numbers::pi_v<float> * radius * radius / 10000;
  float speed = 0;
  float accelaration = 0;
  float altitude = 0;
  for (float step = 0; step < totalTime / timestep; ++step) {
    // Comes before speed and accelaration change, as it needs the values from the start of the
    // step.
    altitude += scale_factor * (timestep * speed + timestep * timestep * accelaration * 0.5f);
    // Drag cancels the weight at a speed of about 1.58 with the default values.
    const float next = (mass * gravity - 0.5f * rho * coefficient * area * speed * speed) / mass;
    speed += (next + accelaration) * 0.5f * timestep;
    accelaration = next;

    speedCurve.AddKey(step * timestep, speed);
    accelarationCurve.AddKey(step * timestep, accelaration);
    altitudeCurve.AddKey(step * timestep, altitude);
  }
}

float CurveGeneratorScript::Search(float left, float right, float y) const {
  for (int i = 0; i < mostHalvings; ++i) {
    const float middle = (left + right) * 0.5f;
    const float value = altitudeCurve.Evaluate(middle);
    if (std::abs(value - y) <= E) {
      engine::Log::Info(fmt::format("{} {}", middle, y));
      return middle;
    }
    (y <= value ? right : left) = middle;
  }
  // For a distance beyond the fall, left has closed in on totalTime by now.
  return left;
}

}  // namespace quimbrell
