/*
 * Reads one navigation ground, cuts its Walk outlines into triangles, gathers its Block outlines
 * as settings, and bakes both into a single mesh, kept as base64 inside a JSON item. Walk and
 * Block outlines go through the same checks, and the triangles rely on them. A mistake is thrown
 * as an error at the element concerned.
 */
#include "packer/Navigation.h"

#include "engine/base/Text.h"
#include "engine/crypto/Crypto.h"
#include "engine/records/Json.h"
#include "engine/world/NavMesh.h"

namespace packer {
namespace {

std::vector<engine::Vec2> Outline(const XmlSource& source, pugi::xml_node element) {
  std::vector<engine::Vec2> outline;
  const std::string points = source.Required(element, "points");
  for (const std::string_view point : engine::Split(points, ",")) {
    const auto xz = engine::Split(point);
    const std::string quoted = "\"" + std::string(engine::Trim(point)) + "\"";
    if (xz.size() != 2) source.Fail(element, "a point is two numbers, x and z: " + quoted);
    try {
      outline.push_back({std::stof(std::string(xz[0])), std::stof(std::string(xz[1]))});
    } catch (const std::exception&) {
      source.Fail(element, "not a number in " + quoted);
    }
  }
  if (outline.size() < 3) source.Fail(element, "an outline needs at least three points");
  // Convex, and wound either way.
  float turn = 0;
  // The sign of the cross product tells which way the outline turns at b. The last nonzero one is
  // kept in turn, so a corner that bends the other way is caught, while points in a straight line
  // give 0 and change nothing. For -6 -4, 6 -4, 6 5 it is 12 * 9 - 0 * 0 = 108.
  for (size_t i = 0; i < outline.size(); ++i) {
    const engine::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()],
                       c = outline[(i + 2) % outline.size()];
    const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (cross * turn < 0) source.Fail(element, "the outline is not convex");
    if (cross != 0) turn = cross;
  }
  return outline;
}

}  // namespace

Item MakeNavMesh(const SourceFile& file) {
  const XmlSource source(file, "NavGround");
  std::vector<engine::Vec3> vertices;
  std::vector<int> triangles;
  engine::NavMesh::BuildSettings settings;
  pugi::xml_node firstWalk;
  for (pugi::xml_node element : source.Root().children()) {
    if (element.type() != pugi::node_element) continue;
    const std::string_view tag = element.name();
    if (tag == "Walk") {
      if (!firstWalk) firstWalk = element;
      source.AllowOnly(element, {"points", "y"});
      const float y = source.Number(element, "y", 0);
      // Taken before this outline's corners are added, as its triangles index into the list that
      // all outlines share.
      const int base = static_cast<int>(vertices.size());
      const auto outline = Outline(source, element);
      for (const engine::Vec2& p : outline) vertices.push_back({p.x, y, p.y});
      // A fan from the first corner, which fits only a convex outline: four points at base 8 give
      // 8 9 10 and 8 10 11.
      for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
        triangles.insert(triangles.end(), {base, base + i, base + i + 1});
    } else if (tag == "Block") {
      source.AllowOnly(element, {"points"});
      settings.blocks.push_back(Outline(source, element));
    } else {
      source.Fail(element, "a navigation ground holds only <Walk> and <Block>");
    }
  }
  if (triangles.empty()) source.Fail(source.Root(), "no <Walk> ground");
  std::string bytes;
  try {
    bytes = engine::NavMesh::Bake(vertices, triangles, settings);
  } catch (const std::exception& error) {
    // The baker sees the whole ground at once, so its error is placed at the first Walk, which
    // exists because there are triangles.
    source.Fail(firstWalk, error.what());
  }
  const engine::Json tree = {{"data", engine::crypto::ToBase64(bytes)}};
  return {{"NavMeshData", file.PathOf(file.Stem()), ".json"}, engine::PrintJson(tree)};
}

}  // namespace packer
