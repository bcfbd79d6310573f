#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/world/NavMesh.h"

namespace engine {

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  HighQualityObstacleAvoidance
};

// Walks its node over the navigation meshes toward a destination. It moves the position only: turning the
// body is for whoever reads DesiredVelocity. Paths are found at once, so nothing stays pending for long;
// the destination's path counts from the next update.
//
// A disabled agent (SetEnabled false) keeps nothing of its path; enabling it places the node on the
// nearest walkable point.
class NavMeshAgent : public Component {
 public:
  void Fields(Archive& a) override;

  void SetDestination(Vec3 target);
  Vec3 Destination() const { return destination; }
  void ResetPath();

  bool isStopped = true;
  float speed = 1.5f;          // units a second
  float stoppingDistance = 0;  // arrival when this near
  float acceleration = 8;      // units a second each second
  float angularSpeed = 360;    // unused: the walker turns the body
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;

  // Along the path; never a stale 0: right after SetDestination it is the straight distance.
  float RemainingDistance() const;
  Vec3 DesiredVelocity() const;  // where it would go, at speed; 0 when stopped or arrived
  Vec3 Velocity() const { return velocity; }
  bool PathPending() const { return pending; }
  // Stays true at arrival, until the path is reset or the agent disabled.
  bool HasPath() const { return hasPath; }
  NavMeshPathStatus PathStatus() const { return status; }
  const std::vector<Vec3>& Corners() const { return corners; }

  // Puts the node on the nearest walkable point; false when there is none within reach.
  bool Warp(Vec3 position);
  bool IsOnNavMesh() const { return onMesh; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void Repath();

  Vec3 destination{0};
  Vec3 velocity{0};
  std::vector<Vec3> corners;
  std::size_t nextCorner = 0;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  bool pending = false;
  bool hasPath = false;
  bool onMesh = false;
  bool arrived = false;
};

}  // namespace engine
