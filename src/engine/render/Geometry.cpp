/*
 * Converts insets to and from text, and carries flat rectangles and points through matrices and
 * back.
 */
#include "engine/render/Geometry.h"

#include "engine/base/Text.h"

namespace engine {

void Codec<Insets>::Read(Insets& value, const Json& tree, Reader& reader) {
  const std::string text = reader.ReadText(tree);
  std::vector<float> sides;
  for (const std::string_view word : Split(text)) sides.push_back(float(reader.ReadReal(word)));
  const size_t count = sides.size();
  if (count != 1 && count != 2 && count != 4) reader.Fail("expected one, two or four numbers");
  // The remainder repeats what was given: "4 8" has a count of 2, so left and right get 4, top and
  // bottom 8.
  value = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}

Json Codec<Insets>::Write(const Insets& value, Writer&) {
  return fmt::format("{} {} {} {}", value.left, value.top, value.right, value.bottom);
}

Rect Enclosing(const Corners& corners) {
  Rect rect{corners[0], corners[0]};
  for (const Vec2 corner : corners) rect = {glm::min(rect.min, corner), glm::max(rect.max, corner)};
  return rect;
}

Rect Project(const Mat4& matrix, const Rect& rect) {
  Corners corners = CornersOf(rect);
  // The fourth component is dropped without a division, so this holds for matrices without
  // perspective.
  for (Vec2& corner : corners) corner = matrix * Vec4(corner, 0, 1);
  return Enclosing(corners);
}

std::optional<Vec2> Unproject(const Mat4& matrix, Vec2 projected) {
  // On the plane z = 0 the third column adds nothing, which leaves two axes and an offset to
  // invert.
  const glm::mat2 axes{Vec2(matrix[0]), Vec2(matrix[1])};
  if (std::abs(glm::determinant(axes)) < 1e-12f) return std::nullopt;
  return glm::inverse(axes) * (projected - Vec2(matrix[3]));
}

}  // namespace engine
