#pragma once

#include "engine/render/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

// A solid that rays can hit. A press on it goes to the PressHandlers of its node or the nearest ancestor.
class Collider : public Component {
 public:
  struct Hit {
    Ref<Collider> collider;
    Vec3 point{0};
    float distance = 0;
  };

  // Among the enabled colliders, nearest first.
  static std::vector<Hit> RaycastAll(const Ray& ray);
  // Among the enabled colliders, those that reach into the ball, in no particular order.
  static std::vector<Ref<Collider>> OverlapSphere(Vec3 centre, float radius);

  void Fields(Archive& a) override;

  Vec3 center{0};
  bool passesTouches = false;  // a press also reaches the next collider behind

 protected:
  // The ray is in local space, from the centre, and its direction is not of unit length.
  virtual std::optional<float> Intersect(const Ray& ray) const = 0;
  // The ball is in local space, from the centre; a scale that is not the same on every axis is taken as its
  // largest.
  virtual bool Overlaps(Vec3 centre, float radius) const { return false; }
};

class BoxCollider : public Collider {
 public:
  void Fields(Archive& a) override;

  Vec3 size{1};

 private:
  std::optional<float> Intersect(const Ray& ray) const override;
  bool Overlaps(Vec3 centre, float radius) const override;
};

class SphereCollider : public Collider {
 public:
  void Fields(Archive& a) override;

  float radius = 0.5f;

 private:
  std::optional<float> Intersect(const Ray& ray) const override;
  bool Overlaps(Vec3 centre, float radius) const override;
};

}  // namespace engine
