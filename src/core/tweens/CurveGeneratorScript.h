#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace quimbrell {

// An authoring tool: makes the curve of distance over time for a ball that falls through a fluid.
class CurveGeneratorScript : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Gives `output` a key at every quarter unit fallen.
  void Generate();

  int keyAmount = 10;
  float E = 0.001f;  // how far off a key's distance may be
  float mass = 0.1f;
  float gravity = 9.81f;
  float rho = 50;            // the fluid's density
  float coefficient = 0.5f;  // of drag
  float radius = 10;         // in hundredths of a unit
  float scale_factor = 100;
  float timestep = 0.1f;
  float totalTime = 2;

  engine::Curve output;
  engine::Curve accelarationCurve;
  engine::Curve speedCurve;
  engine::Curve altitudeCurve;

 private:
  void Simulate();
  float Search(float left, float right, float y) const;
};

}  // namespace quimbrell
