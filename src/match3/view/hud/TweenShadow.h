#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace Match3 {

// The shadow under something that flies. For the flight it leaves its owner, to lie under all that flies.
class TweenShadow : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void StartShadow();
  // With the flight's progress, from 0 to 1.
  virtual void Step(float t) = 0;
  void Reset();

 protected:
  engine::Vec2 DistanceAt(float t) const { return {xDistanceCurve.Evaluate(t), yDistanceCurve.Evaluate(t)}; }

  engine::Ref<engine::Node> shadowRootTransform;  // what leaves for the flight
  engine::Ref<engine::Node> tweenRoot;            // where that hangs between flights
  engine::Curve alphaCurve;

 private:
  virtual engine::Ref<engine::Node> FlightParent() const = 0;

  engine::Curve xDistanceCurve, yDistanceCurve;
};

// For what flies to the goal panel. It copies the image of its parent.
class TweenShadowUIComponent : public TweenShadow {
 public:
  void Fields(engine::Archive& a) override;
  void Step(float t) override;

 private:
  engine::Ref<engine::Node> FlightParent() const override;

  engine::Ref<engine::Image> shadowImage;
};

// For the plane.
class TweenShadowSpriteComponent : public TweenShadow {
 public:
  void Fields(engine::Archive& a) override;
  void Step(float t) override;

 private:
  engine::Ref<engine::Node> FlightParent() const override;

  engine::Ref<engine::SpriteRenderer> referenceImage, shadowImage;
  engine::Ref<engine::Node> referenceTransform, shadowTransform;
};

}  // namespace Match3
