/*
 * Finds the colliders hit by a ray or touched by a ball. Both searches walk the active colliders,
 * carry the query into each one's local space relative to its center, and leave the shape test to
 * Intersect or Overlaps. Colliders whose world matrix cannot be inverted are passed over.
 */
#include "engine/input/Collider.h"

#include "engine/scene/Scenes.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider);
ENGINE_COMPONENT(SphereCollider);

std::vector<Collider::Hit> Collider::RaycastAll(const Ray& ray) {
  std::vector<Hit> hits;
  for (const Ref<Collider>& collider : Scenes::FindAll<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const Mat4 toWorld = collider->node->WorldMatrix();
    if (glm::determinant(toWorld) == 0) continue;
    const Mat4 toLocal = glm::inverse(toWorld);
    // The direction is not normalised, so a distance means the same in both spaces. On a node of
    // scale 2, a ray starting 10 away with unit direction becomes 5 away with direction 0.5; a
    // sphere of radius 0.5 is hit at 9 either way.
    const Ray local{Vec3(toLocal * Vec4(ray.origin, 1)) - collider->center, toLocal * Vec4(ray.direction, 0)};
    if (const std::optional<float> distance = collider->Intersect(local)) {
      hits.insert(std::ranges::upper_bound(hits, *distance, {}, &Hit::distance),
                  {collider, ray.At(*distance), *distance});
    }
  }
  return hits;
}

std::vector<Ref<Collider>> Collider::OverlapSphere(Vec3 centre, float radius) {
  std::vector<Ref<Collider>> found;
  for (const Ref<Collider>& collider : Scenes::FindAll<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const Mat4 toWorld = collider->node->WorldMatrix();
    if (glm::determinant(toWorld) == 0) continue;
    const Vec3 scale = glm::abs(collider->node->WorldScale());
    const float largest = std::max({scale.x, scale.y, scale.z});
    const Vec3 local = Vec3(glm::inverse(toWorld) * Vec4(centre, 1)) - collider->center;
    if (collider->Overlaps(local, radius / largest)) found.push_back(collider);
  }
  return found;
}

void Collider::Fields(Archive& a) {
  a("center", center);
  a("passesTouches", passesTouches);
}

void BoxCollider::Fields(Archive& a) {
  Collider::Fields(a);
  a("size", size);
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
  // Starting at 0 cuts off what lies behind the origin, and makes a ray that starts inside hit at
  // 0.
  float enter = 0;
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float half = size[axis] / 2;
    // A ray parallel to these two faces is between them everywhere or nowhere, and would divide by
    // zero below.
    if (ray.direction[axis] == 0) {
      if (std::abs(ray.origin[axis]) > half) return std::nullopt;
      continue;
    }
    const float low = (-half - ray.origin[axis]) / ray.direction[axis];
    const float high = (half - ray.origin[axis]) / ray.direction[axis];
    // A negative direction swaps low and high.
    enter = std::max(enter, std::min(low, high));
    leave = std::min(leave, std::max(low, high));
  }
  return enter <= leave ? std::optional(enter) : std::nullopt;
}

void SphereCollider::Fields(Archive& a) {
  Collider::Fields(a);
  a("radius", radius);
}

std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
  // From the ray's nearest point, which stays exact when the ray starts far away.
  const float speedSquared = glm::dot(ray.direction, ray.direction);
  const float nearest = -glm::dot(ray.origin, ray.direction) / speedSquared;
  const float depthSquared = radius * radius - glm::dot(ray.At(nearest), ray.At(nearest));
  if (depthSquared < 0) return std::nullopt;
  // Dividing by the squared speed turns a length into a ray parameter.
  const float half = std::sqrt(depthSquared / speedSquared);
  return nearest + half < 0 ? std::nullopt : std::optional(std::max(0.f, nearest - half));
}

}  // namespace engine

namespace engine {

bool BoxCollider::Overlaps(Vec3 centre, float radius) const {
  const Vec3 half = glm::abs(size) * 0.5f;
  // Measures to the box's nearest point, which is the centre itself when that lies inside.
  return glm::length(centre - glm::clamp(centre, -half, half)) <= radius;
}

bool SphereCollider::Overlaps(Vec3 centre, float radius) const {
  return glm::length(centre) <= this->radius + radius;
}

}  // namespace engine
