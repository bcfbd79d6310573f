/*
 * Ground triangles are baked here into Detour's binary form, loaded back from it and searched for
 * paths. Bake runs Recast's steps, each working on the result of earlier ones, and returns the
 * bytes; NavMeshData decodes such bytes from base64 and builds a NavMesh from them on demand. An
 * enabled NavMeshSurface puts its mesh into the list behind Live, which the static queries
 * SamplePosition and CalculatePath go through. CalculatePath strings together the paths of
 * neighbouring meshes when one ends short of the target.
 */
#include "engine/world/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/crypto/Crypto.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_ASSET(NavMeshData);
ENGINE_COMPONENT(NavMeshSurface);

namespace {

// Bake stores this bit in the polygons and the constructor's filter asks for it. Changing it would
// make meshes that are already baked unwalkable until they are baked again.
constexpr unsigned short walkableFlag = 1;
constexpr int maxPolygons = 4096;
// The query's pool of search nodes. A search that runs out of them ends with a partial path.
constexpr int maxNodes = 8192;

// Recast's buffers, freed however the bake ends.
struct Buffers {
  ~Buffers() {
    rcFreeHeightField(heightfield);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polygons);
    rcFreePolyMeshDetail(detail);
  }
  rcHeightfield* heightfield = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polygons = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
};

void Require(bool ok, const char* step) {
  if (!ok) throw std::runtime_error(std::string("The walkable ground makes no navigation mesh: ") + step);
}

// Created on first use, so it does not depend on the order in which statics are initialized.
std::vector<std::shared_ptr<NavMesh>>& Live() {
  static std::vector<std::shared_ptr<NavMesh>> meshes;
  return meshes;
}

float HorizontalDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void NavMeshData::Fields(Archive& a) { a("data", data); }

void NavMeshData::OnLoaded() {
  bytes = crypto::FromBase64(data);
  // The constructor throws on bytes that Detour rejects, so a bad asset fails while loading and
  // not at the first path.
  NavMesh check(bytes);  // refuses what is no mesh
}

std::shared_ptr<NavMesh> NavMeshData::Mesh() {
  if (!mesh) mesh = std::make_shared<NavMesh>(bytes);
  return mesh;
}

void NavMeshSurface::Fields(Archive& a) { a("mesh", mesh); }

void NavMeshSurface::OnEnable() {
  if (!mesh) return;
  // Kept apart from the asset, so that OnDisable removes the very mesh that was added even if the
  // field has changed since.
  live = mesh->Mesh();
  NavMesh::Add(live);
}

void NavMeshSurface::OnDisable() {
  if (live) NavMesh::Remove(std::exchange(live, nullptr));
}

std::string NavMesh::Bake(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                          const BuildSettings& settings) {
  Require(!vertices.empty() && !triangles.empty() && triangles.size() % 3 == 0, "no triangles");
  std::vector<float> points;
  for (const Vec3& v : vertices) points.insert(points.end(), {v.x, v.y, v.z});
  // Recast wants the ground's triangles wound so that their normals point up, whichever way they were drawn.
  std::vector<int> wound = triangles;
  for (std::size_t i = 0; i < wound.size(); i += 3) {
    // at() throws on an index outside the vertices, negative ones included.
    const Vec3 a = vertices.at(wound[i]), b = vertices.at(wound[i + 1]), c = vertices.at(wound[i + 2]);
    // The y of the cross product (b - a) x (c - a). For a (0, 0, 0), b (1, 0, 0) and c (0, 0, 1)
    // it is -1: the normal points down, and swapping b and c turns it up.
    const float y = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
    if (y < 0) std::swap(wound[i + 1], wound[i + 2]);
  }
  const int vertexCount = static_cast<int>(vertices.size());
  const int triangleCount = static_cast<int>(wound.size() / 3);

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.maxSlope;
  // Recast counts these in cells: by default a height of 32, a climb of 4 and a radius of 4.
  // Height and radius round up and climb rounds down, so rounding never lets an agent through
  // where its real size would not fit.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  // Twelve world units in cells, 240 by default.
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  // Areas are in cells: at the default size 64 cells are 0.16 square units and 400 are one.
  // Isolated regions below the first are dropped, and those below the second are merged into a
  // neighbour where possible.
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  // Detour takes no more than six vertices per polygon.
  config.maxVertsPerPoly = 6;
  config.detailSampleDist = config.cs * 6;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(points.data(), vertexCount, config.bmin, config.bmax);
  // Flat ground would otherwise give a box without height. The blocks below are cut through this
  // same range of heights.
  config.bmin[1] -= 1;
  config.bmax[1] += settings.agentHeight;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  rcContext context(false);
  Buffers b;
  Require(rcCreateHeightfield(&context, *b.heightfield, config.width, config.height, config.bmin, config.bmax,
                              config.cs, config.ch),
          "heightfield");
  // Triangles steeper than the slope limit keep 0, Recast's null area: they are rasterized but not
  // walkable.
  std::vector<unsigned char> areas(triangleCount, 0);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, points.data(), vertexCount, wound.data(),
                          triangleCount, areas.data());
  Require(rcRasterizeTriangles(&context, points.data(), vertexCount, wound.data(), areas.data(),
                               triangleCount, *b.heightfield, config.walkableClimb),
          "rasterizing");
  // This filter makes low obstacles walkable again, so it runs first; after the other two it could
  // bring back spans they had ruled out.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *b.heightfield);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *b.heightfield);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *b.heightfield);
  Require(rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *b.heightfield,
                                    *b.compact),
          "compact heightfield");
  // Blocks are cut out before the erosion, so that walkers keep their radius from them too.
  for (const auto& block : settings.blocks) {
    if (block.size() < 3) continue;
    std::vector<float> outline;
    // An outline's second coordinate is z, hence p.y in the third place.
    for (const Vec2& p : block) outline.insert(outline.end(), {p.x, 0, p.y});
    rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(block.size()), config.bmin[1],
                         config.bmax[1], RC_NULL_AREA, *b.compact);
  }
  Require(rcErodeWalkableArea(&context, config.walkableRadius, *b.compact), "erosion");
  // The regions are grown from this field, so it has to be built first.
  Require(rcBuildDistanceField(&context, *b.compact), "distance field");
  Require(rcBuildRegions(&context, *b.compact, 0, config.minRegionArea, config.mergeRegionArea), "regions");
  Require(
      rcBuildContours(&context, *b.compact, config.maxSimplificationError, config.maxEdgeLen, *b.contours),
      "contours");
  Require(rcBuildPolyMesh(&context, *b.contours, config.maxVertsPerPoly, *b.polygons), "polygons");
  // Recast can succeed with an empty result, for instance when erosion eats up a narrow strip.
  Require(b.polygons->npolys > 0, "nothing is walkable");
  Require(rcBuildPolyMeshDetail(&context, *b.polygons, *b.compact, config.detailSampleDist,
                                config.detailSampleMaxError, *b.detail),
          "detail");
  for (int i = 0; i < b.polygons->npolys; ++i) {
    // Recast leaves the flags at 0 for the caller to fill in; with 0 the query filter would pass
    // over the polygon.
    b.polygons->flags[i] = b.polygons->areas[i] == RC_WALKABLE_AREA ? walkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = b.polygons->verts;
  params.vertCount = b.polygons->nverts;
  params.polys = b.polygons->polys;
  params.polyAreas = b.polygons->areas;
  params.polyFlags = b.polygons->flags;
  params.polyCount = b.polygons->npolys;
  params.nvp = b.polygons->nvp;
  params.detailMeshes = b.detail->meshes;
  params.detailVerts = b.detail->verts;
  params.detailVertsCount = b.detail->nverts;
  params.detailTris = b.detail->tris;
  params.detailTriCount = b.detail->ntris;
  // World units here, not the cell counts of the Recast configuration.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  std::memcpy(params.bmin, b.polygons->bmin, sizeof params.bmin);
  std::memcpy(params.bmax, b.polygons->bmax, sizeof params.bmax);
  // The vertices are whole cells counted from bmin; these sizes turn them back into world
  // positions.
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  Require(dtCreateNavMeshData(&params, &data, &size), "Detour's mesh");
  std::string bytes(reinterpret_cast<const char*>(data), size);
  dtFree(data);
  return bytes;
}

NavMesh::NavMesh(const std::string& data) : filter(std::make_unique<dtQueryFilter>()) {
  if (data.empty()) throw std::invalid_argument("An empty navigation mesh");
  // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it with Detour's own allocator, so
  // it must be a separate copy from dtAlloc.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  std::memcpy(copy, data.data(), data.size());
  mesh = dtAllocNavMesh();
  if (dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    // A failed init has not taken over the copy, and the destructor does not run when a
    // constructor throws, so both are freed by hand.
    dtFree(copy);
    dtFreeNavMesh(mesh);
    throw std::invalid_argument("Not a navigation mesh");
  }
  query = dtAllocNavMeshQuery();
  query->init(mesh, maxNodes);
  filter->setIncludeFlags(walkableFlag);
  // The cast selects the public const overload of getTile. The mesh is a single tile, at index 0.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
  std::memcpy(&bounds.min, tile->header->bmin, sizeof(float) * 3);
  std::memcpy(&bounds.max, tile->header->bmax, sizeof(float) * 3);
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

void NavMesh::Add(const std::shared_ptr<NavMesh>& mesh) {
  if (std::ranges::find(Live(), mesh) == Live().end()) Live().push_back(mesh);
}

void NavMesh::Remove(const std::shared_ptr<NavMesh>& mesh) { std::erase(Live(), mesh); }

const std::vector<std::shared_ptr<NavMesh>>& NavMesh::All() { return Live(); }

std::optional<Vec3> NavMesh::Nearest(Vec3 point, float reach) const {
  // Half the sides of a search box, not a radius.
  const float extents[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour also reports success when it finds no polygon, so the reference has to be tested too.
  if (dtStatusFailed(query->findNearestPoly(&point.x, extents, filter.get(), &ref, nearest)) || !ref) {
    return std::nullopt;
  }
  return Vec3(nearest[0], nearest[1], nearest[2]);
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float reach) {
  std::optional<Vec3> best;
  for (const auto& mesh : Live()) {
    const auto found = mesh->Nearest(point, reach);
    if (found && (!best || glm::distance(*found, point) < glm::distance(*best, point))) best = found;
  }
  return best;
}

NavMeshPath NavMesh::FindPath(Vec3 from, Vec3 to) const {
  // The start must lie close to the mesh, while the end may be far off sideways, so that a distant
  // target still draws the path towards it.
  constexpr float startReach[3] = {2, 2, 2};
  constexpr float endReach[3] = {50, 4, 50};
  NavMeshPath path;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  query->findNearestPoly(&from.x, startReach, filter.get(), &startRef, start);
  if (!startRef) return path;
  query->findNearestPoly(&to.x, endReach, filter.get(), &endRef, end);
  if (!endRef) {
    // The lone corner gives CalculatePath a border point from which to look for the next mesh.
    path.corners = {Vec3(start[0], start[1], start[2])};
    path.status = NavMeshPathStatus::PathPartial;
    return path;
  }
  dtPolyRef polygons[maxPolygons];
  int count = 0;
  const dtStatus status =
      query->findPath(startRef, endRef, start, end, filter.get(), polygons, &count, maxPolygons);
  if (dtStatusFailed(status) || count == 0) return path;
  float reached[3];
  std::memcpy(reached, end, sizeof end);
  // A search that cannot reach the end still succeeds, with polygons leading to the closest one it
  // found.
  const bool isPartial = polygons[count - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
  // Pulls the end onto the last polygon, since the straight path has to finish inside the polygons
  // found.
  if (polygons[count - 1] != endRef) query->closestPointOnPoly(polygons[count - 1], end, reached, nullptr);

  std::vector<float> straight(maxPolygons * 3);
  int corners = 0;
  query->findStraightPath(start, reached, polygons, count, straight.data(), nullptr, nullptr, &corners,
                          maxPolygons);
  for (int i = 0; i < corners; ++i)
    path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  if (path.corners.empty()) path.corners = {Vec3(start[0], start[1], start[2])};
  // A target off the mesh but beside it (a seat, a spot by a wall) counts as reached at its nearest point.
  const bool isOff = HorizontalDistance(Vec3(end[0], end[1], end[2]), to) > 0.5f;
  // A target 0.4 to the side of the mesh still gives PathComplete, one 0.6 away PathPartial.
  // Height is left out of this distance.
  path.status = isPartial || isOff ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return path;
}

NavMeshPath NavMesh::CalculatePath(Vec3 from, Vec3 to) {
  // The nearest mesh to a point, and the distance to it.
  const auto nearestTo = [](Vec3 point, float reach) -> std::pair<const NavMesh*, float> {
    const NavMesh* best = nullptr;
    float bestDistance = 0;
    for (const auto& mesh : Live()) {
      const auto found = mesh->Nearest(point, reach);
      if (!found) continue;
      const float distance = glm::distance(*found, point);
      if (!best || distance < bestDistance) best = mesh.get(), bestDistance = distance;
    }
    return {best, bestDistance};
  };
  const NavMesh* mesh = nearestTo(from, 2).first;
  if (!mesh) return {};
  // Meshes that touch (the café's areas, baked one by one) are walked one after another: a partial path
  // ends at a border, and the next mesh goes on from the point across it.
  NavMeshPath path = mesh->FindPath(from, to);
  // No mesh is entered twice, so two neighbours cannot pass the path back and forth, and the walk
  // ends after eight meshes at the latest.
  std::vector<const NavMesh*> walked = {mesh};
  constexpr float crossing = 0.8f;
  while (path.status == NavMeshPathStatus::PathPartial && !path.corners.empty() && walked.size() < 8) {
    const Vec3 border = path.corners.back();
    const NavMesh* next = nullptr;
    float nextGain = 0;
    for (const auto& other : Live()) {
      if (std::ranges::count(walked, other.get())) continue;
      const auto across = other->Nearest(border, crossing);
      const auto goal = other->Nearest(to, 0.5f);
      if (!across) continue;
      // Prefer the mesh that holds the target, else the one whose side of the border is nearest it.
      const float gain = goal ? 1e6f : -glm::distance(*across, to);
      // Meshes whose near sides are 3 and 5 from the target score -3 and -5, so the first wins;
      // one that holds the target scores 1e6 and beats both. Testing next lets the first candidate
      // in although its score is below the initial 0.
      if (!next || gain > nextGain) next = other.get(), nextGain = gain;
    }
    if (!next) break;
    // Nearest has a value here, because the same call succeeded when this mesh was chosen.
    NavMeshPath leg = next->FindPath(*next->Nearest(border, crossing), to);
    // A failed leg leaves the corners so far and the partial status.
    if (leg.status == NavMeshPathStatus::PathInvalid || leg.corners.empty()) break;
    path.corners.insert(path.corners.end(), leg.corners.begin(), leg.corners.end());
    // The last leg decides: complete ends the loop, partial looks for a further mesh from the new
    // last corner.
    path.status = leg.status;
    walked.push_back(next);
  }
  return path;
}

}  // namespace engine
