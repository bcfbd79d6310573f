/*
 * Walks a node along a list of corners at constant speed. SetDestination and Warp reach Repath,
 * which replaces the corners at once; OnUpdate then uses them up from nextCorner on, while
 * RemainingDistance and DesiredVelocity read the same corners and index. Distances are measured on
 * the ground plane, so height does not count toward arrival.
 */
#include "engine/world/NavMeshAgent.h"

#include "engine/scene/Node.h"

namespace engine {

ENGINE_COMPONENT(NavMeshAgent);

namespace {

constexpr float snapReach = 3;

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void NavMeshAgent::Fields(Archive& a) {
  a("speed", speed);
  a("stoppingDistance", stoppingDistance);
  a("acceleration", acceleration);
  a("angularSpeed", angularSpeed);
  a("isStopped", isStopped);
  a("obstacleAvoidanceType", obstacleAvoidanceType);
}

void NavMeshAgent::OnEnable() {
  onMesh = false;
  // Enabled where it cannot stand (on a seat, say), it steps onto the nearest walkable ground.
  if (const auto ground = NavMesh::SamplePosition(node->Position(), snapReach)) {
    node->SetPosition(*ground);
    onMesh = true;
  }
}

void NavMeshAgent::OnDisable() {
  ResetPath();
  onMesh = false;
}

bool NavMeshAgent::Warp(Vec3 position) {
  const auto ground = NavMesh::SamplePosition(position, snapReach);
  if (!ground) return false;
  node->SetPosition(*ground);
  onMesh = true;
  if (hasPath) Repath();
  return true;
}

void NavMeshAgent::SetDestination(Vec3 target) {
  destination = target;
  Repath();
}

void NavMeshAgent::Repath() {
  NavMeshPath path = NavMesh::CalculatePath(node->Position(), destination);
  status = path.status;
  corners = std::move(path.corners);
  // A path of several corners is taken to begin where the node stands, so the walk heads for index
  // 1.
  nextCorner = corners.size() > 1 ? 1 : 0;
  hasPath = !corners.empty();
  pending = false;
  arrived = false;
}

void NavMeshAgent::ResetPath() {
  corners.clear();
  nextCorner = 0;
  hasPath = false;
  arrived = false;
  velocity = Vec3(0);
}

float NavMeshAgent::RemainingDistance() const {
  if (!hasPath) return std::numeric_limits<float>::infinity();
  float total = 0;
  Vec3 at = node->Position();
  for (std::size_t i = nextCorner; i < corners.size(); ++i) {
    total += Flat(at, corners[i]);
    at = corners[i];
  }
  // Past arrival, a rounding remainder must not fail a caller's comparison: with a
  // stoppingDistance of 0.5, 0.5004 left reads as 0.5.
  return arrived ? std::min(total, stoppingDistance) : total;
}

Vec3 NavMeshAgent::DesiredVelocity() const {
  if (!IsActiveAndEnabled() || isStopped || !hasPath || RemainingDistance() <= stoppingDistance)
    return Vec3(0);
  for (std::size_t i = nextCorner; i < corners.size(); ++i) {
    Vec3 toCorner = corners[i] - node->Position();
    toCorner.y = 0;
    // A corner right under the node gives no direction, and normalizing a zero vector would yield
    // NaN, so the next one is tried.
    if (glm::length(toCorner) > 1e-4f) return glm::normalize(toCorner) * speed;
  }
  return Vec3(0);
}

void NavMeshAgent::OnUpdate() {
  velocity = Vec3(0);
  if (isStopped || !hasPath) return;
  // It walks as far as the frame allows, but never past the point at the stopping distance.
  float step = std::min(speed * Time::Delta(), RemainingDistance() - stoppingDistance);
  if (step <= 0) return;
  const Vec3 start = node->Position();
  Vec3 at = start;
  while (step > 0 && nextCorner < corners.size()) {
    const Vec3 corner = corners[nextCorner];
    const float toCorner = Flat(at, corner);
    // One frame can pass several corners: a step of 0.5 reaches a corner 0.2 away and spends the
    // other 0.3 beyond it.
    if (toCorner <= step) {
      at = corner;
      step -= toCorner;
      ++nextCorner;
    } else {
      // Here toCorner exceeds a positive step, so the division is sound. Height changes by the
      // same fraction as the ground covered.
      at += (corner - at) * (step / toCorner);
      step = 0;
    }
  }
  node->SetPosition(at);
  // Rounding must not leave it a hair short of arriving, for ever.
  if (RemainingDistance() <= stoppingDistance + 1e-3f) arrived = true;
  if (Time::Delta() > 0) velocity = (at - start) / Time::Delta();
}

}  // namespace engine
