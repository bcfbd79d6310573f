#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// Walkable ground: a polygon mesh baked by the packer, with path queries over it. The scene may hold
// several (one an area); queries go to the nearest. Positions are in world units, y up.
//
// The packer makes NavMeshData from content/navigation (see packer/Navigation.h); a NavMeshSurface in a
// scene or template makes it walkable.
class NavMesh;
class NavMeshData : public Asset {
 public:
  void Fields(Archive& a) override;
  void OnLoaded() override;

  std::string data;   // base64, as authored
  std::string bytes;  // Detour's own form

  // Built on first need and shared.
  std::shared_ptr<NavMesh> Mesh();

 private:
  std::shared_ptr<NavMesh> mesh;
};

ENGINE_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid);

struct NavMeshPath {
  std::vector<Vec3> corners;  // from the start to the end, both included
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

class NavMesh {
 public:
  // Builds a mesh from triangles of walkable ground (each three indices into vertices), for the packer
  // and for tests. Throws when the ground makes no mesh.
  struct BuildSettings {
    float cellSize = 0.05f;
    float cellHeight = 0.05f;
    float agentRadius = 0.2f;
    float agentHeight = 1.6f;
    float agentClimb = 0.2f;
    float maxSlope = 45;
    std::vector<std::vector<Vec2>> blocks;  // convex outlines in x and z where nobody walks
  };
  static std::string Bake(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                          const BuildSettings& settings);
  static std::string Bake(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    return Bake(vertices, triangles, BuildSettings{});
  }

  explicit NavMesh(const std::string& data);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The meshes that agents walk on now. A mesh joins while its holder lives.
  static void Add(const std::shared_ptr<NavMesh>& mesh);
  static void Remove(const std::shared_ptr<NavMesh>& mesh);
  static const std::vector<std::shared_ptr<NavMesh>>& All();
  // The walkable point nearest to the given one over all meshes, within reach (horizontally and up/down).
  static std::optional<Vec3> SamplePosition(Vec3 point, float reach = 2);
  // A path over the mesh that holds the start; partial when the end is off it or out of reach.
  static NavMeshPath CalculatePath(Vec3 from, Vec3 to);

  std::optional<Vec3> Nearest(Vec3 point, float reach) const;
  NavMeshPath FindPath(Vec3 from, Vec3 to) const;
  Bounds GetBounds() const { return bounds; }

 private:
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  std::unique_ptr<dtQueryFilter> filter;
  Bounds bounds;
};

// Makes a baked mesh walkable while it is enabled: <Node component="NavMeshSurface" mesh="Cafe/Area1"/>.
class NavMeshSurface : public Component {
 public:
  void Fields(Archive& a) override;

  std::shared_ptr<NavMeshData> mesh;

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::shared_ptr<NavMesh> live;
};

}  // namespace engine
