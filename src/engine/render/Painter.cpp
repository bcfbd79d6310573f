#include "engine/render/Painter.h"

#include <bit>
#include <unordered_map>

#include "engine/FrameRecorder.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Pictures that cover this much of the screen are kept as copies when they stay still.
constexpr float keptShare = 0.25f;
constexpr float keptDensity = 0.5f;  // texels a pixel, at the least
constexpr size_t mostKept = 2;
// A frame's first part is kept as a copy once that spares the renderer this many screens of its simplest
// work: the copy is drawn in each frame at one screen's worth.
constexpr float startWork = 2;
// A copy that a frame does not show, all of it hidden by a quad that covers the screen, is drawn into by
// this many screens of that work a frame.
constexpr float hiddenWork = 3;
// Frames running in which a change within the copy is mended whatever it costs, short of drawing it afresh.
constexpr int framesMendedAtMost = 8;
// What the software renderer takes for each call and each quad handed to it, drawn or clipped away, and what
// the painter takes to look at a quad for a pass that mends the copy, in the units of the work on pixels: on
// the build machine a pixel blended from a picture sampled smoothly, 3 of them, took the software renderer
// 5.0 ns, a call 870 ns and a quad 150 ns, and a quad's box tested against a pass's 4.3 ns.
constexpr float callWork = 520;
constexpr float quadWork = 90;
constexpr float quadLookedAtWork = 2.5f;
// An opaque quad that covers this much of the screen hides whatever it covers whole of what was drawn
// before it: backgrounds, panels, the curtain. Smaller ones are drawn over what they cover, for the looking
// costs more than it saves.
constexpr float occluderShare = 1 / 64.f;
// Parts that a plain quad or the copy is cut into, at most, round the opaque quads drawn over it.
constexpr size_t mostParts = 16;

bool IsSame(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool IsSame(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  return a.has_value() == b.has_value() && (!a || IsSame(*a, *b));
}

bool IsSame(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a;
}

// Of the pixels that a quad whose corners are these, on the screen, covers: the whole pixels within it, as
// a rectangle, where it is upright; none where it is not.
std::optional<SDL_Rect> WholePixelsWithin(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                          const SDL_Vertex& d) {
  const SDL_FPoint &p = a.position, &q = b.position, &r = c.position, &t = d.position;
  const bool isUpright = (q.x == p.x && q.y == r.y && t.x == r.x && t.y == p.y) ||
                         (q.x == r.x && q.y == p.y && t.x == p.x && t.y == r.y);
  if (!isUpright) return std::nullopt;
  const int left = int(std::ceil(std::min(p.x, r.x))), right = int(std::floor(std::max(p.x, r.x)));
  const int top = int(std::ceil(std::min(p.y, r.y))), bottom = int(std::floor(std::max(p.y, r.y)));
  if (left >= right || top >= bottom) return std::nullopt;
  return SDL_Rect{left, top, right - left, bottom - top};
}

// An upright part of the screen, in the device's pixels, y down.
struct Box {
  float left, top, right, bottom;
  float Area() const { return (right - left) * (bottom - top); }
};

// The parts of each box that lie outside the hole, which are cut along the hole's edges. Those are whole
// pixels' edges, on which no pixel's centre lies, and the boxes' own edges stay as they were: the parts
// cover every pixel outside the hole that the boxes covered, each once, and no other. Past `most` parts the
// boxes are left as they were. Whether they were cut.
bool CutOut(std::vector<Box>& boxes, const SDL_Rect& hole, size_t most) {
  const Box cut{float(hole.x), float(hole.y), float(hole.x + hole.w), float(hole.y + hole.h)};
  std::vector<Box> parts;
  bool isCut = false;
  for (const Box& box : boxes) {
    const Box within{std::max(box.left, cut.left), std::max(box.top, cut.top), std::min(box.right, cut.right),
                     std::min(box.bottom, cut.bottom)};
    if (within.left >= within.right || within.top >= within.bottom) {
      parts.push_back(box);
      continue;
    }
    isCut = true;
    if (box.top < within.top) parts.push_back({box.left, box.top, box.right, within.top});
    if (within.bottom < box.bottom) parts.push_back({box.left, within.bottom, box.right, box.bottom});
    if (box.left < within.left) parts.push_back({box.left, within.top, within.left, within.bottom});
    if (within.right < box.right) parts.push_back({within.right, within.top, box.right, within.bottom});
  }
  if (!isCut || parts.size() > most) return false;
  boxes = std::move(parts);
  return true;
}

// Parts of the screen that are drawn again, each of which takes a pass over the calls: merged where they
// overlap, and past a few where merging adds the fewest pixels.
class Areas {
 public:
  void Add(SDL_Rect area) {
    constexpr size_t mostAreas = 8;
    if (area.w <= 0 || area.h <= 0) return;
    Merge(area);
    while (areas.size() > mostAreas) {
      std::pair<size_t, size_t> cheapest{0, 1};
      long long least = std::numeric_limits<long long>::max();
      for (size_t i = 0; i < areas.size(); ++i) {
        for (size_t j = i + 1; j < areas.size(); ++j) {
          SDL_Rect both{};
          SDL_UnionRect(&areas[i], &areas[j], &both);
          const long long added = Size(both) - Size(areas[i]) - Size(areas[j]);
          if (added < least) {
            least = added;
            cheapest = {i, j};
          }
        }
      }
      SDL_Rect both{};
      SDL_UnionRect(&areas[cheapest.first], &areas[cheapest.second], &both);
      areas.erase(areas.begin() + std::ptrdiff_t(cheapest.second));
      areas.erase(areas.begin() + std::ptrdiff_t(cheapest.first));
      Merge(both);
    }
  }
  std::vector<SDL_Rect> Take() && { return std::move(areas); }

 private:
  static long long Size(const SDL_Rect& area) { return (long long)area.w * area.h; }
  void Merge(SDL_Rect area) {
    for (size_t i = 0; i < areas.size();) {
      if (!SDL_HasIntersection(&areas[i], &area)) {
        ++i;
        continue;
      }
      SDL_UnionRect(&areas[i], &area, &area);
      areas[i] = areas.back();
      areas.pop_back();
      i = 0;
    }
    areas.push_back(area);
  }

  std::vector<SDL_Rect> areas;
};

// Which of the values lie on one of the longest runs of them that rise, not necessarily next to each other.
std::vector<uint8_t> OnLongestRise(const std::vector<size_t>& values) {
  std::vector<size_t> ends;  // of a rise of each length, the one that ends lowest
  std::vector<size_t> before(values.size(), SIZE_MAX);
  for (size_t i = 0; i < values.size(); ++i) {
    const auto at = std::ranges::lower_bound(ends, values[i], {}, [&](size_t k) { return values[k]; });
    if (at != ends.begin()) before[i] = *(at - 1);
    if (at == ends.end()) {
      ends.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<uint8_t> isOn(values.size(), 0);
  for (size_t i = ends.empty() ? SIZE_MAX : ends.back(); i != SIZE_MAX; i = before[i]) isOn[i] = 1;
  return isOn;
}

constexpr int maxShrinkLevel = Picture::mostHalvings;
constexpr float maxGlyphSize = 320;
constexpr float boldSpread = 0.02f;  // in ems
constexpr int maxTiles = 256;        // along one axis

float RoundTo(float value, float step) { return std::round(value / step) * step; }

// A texture for the painter to draw into, which the software renderer clears as it makes it.
SDL_Texture* MakeTarget(SDL_Renderer* renderer, Vec2 size) {
  const FrameRecorder::Scope scope("make a copy's texture");
  return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, int(size.x),
                           int(size.y));
}

using Polygon = std::vector<glm::dvec2>;

double Cross(glm::dvec2 a, glm::dvec2 b) { return a.x * b.y - a.y * b.x; }

double Area(const Polygon& polygon) {
  double twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) twice += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  return std::abs(twice) / 2;
}

// Less than this across covers no pixel's centre that its neighbours do not: what is left of a shared edge.
bool IsSliver(const Polygon& polygon) {
  constexpr double thinnest = 1e-4;  // in pixels
  if (polygon.size() < 3) return true;
  double perimeter = 0;
  for (size_t i = 0; i < polygon.size(); ++i)
    perimeter += glm::distance(polygon[i], polygon[(i + 1) % polygon.size()]);
  return 2 * Area(polygon) <= thinnest * perimeter;
}

// The part of the convex polygon on the side of the line from `a` to `b` where `side` is positive.
Polygon Clipped(const Polygon& polygon, glm::dvec2 a, glm::dvec2 b, double side) {
  Polygon kept;
  kept.reserve(polygon.size() + 1);
  const auto distance = [&](glm::dvec2 p) { return side * Cross(b - a, p - a); };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const glm::dvec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    const double dp = distance(p), dq = distance(q);
    if (dp >= 0) kept.push_back(p);
    if ((dp < 0) != (dq < 0) && dp != dq) kept.push_back(p + (q - p) * (dp / (dp - dq)));
  }
  return kept;
}

// The convex pieces of `pieces` that the convex quad leaves uncovered.
std::vector<Polygon> Uncovered(std::vector<Polygon> pieces, const Corners& quad) {
  Polygon cover(quad.begin(), quad.end());
  double winding = 0;
  for (size_t i = 0; i < cover.size(); ++i) winding += Cross(cover[i], cover[(i + 1) % cover.size()]);
  if (winding == 0) return pieces;
  const double inward = winding > 0 ? 1 : -1;
  std::vector<Polygon> left;
  for (Polygon& piece : pieces) {
    // An edge that the piece lies strictly within leaves it as it is, and one that it lies strictly beyond
    // leaves it whole: the same as clipping gives, without the copies, for the many pieces that only lie
    // near the quad.
    size_t i = 0;
    for (; i < cover.size(); ++i) {
      const glm::dvec2 a = cover[i], b = cover[(i + 1) % cover.size()];
      bool isWithin = true, isBeyond = true;
      for (const glm::dvec2 point : piece) {
        const double distance = inward * Cross(b - a, point - a);
        isWithin &= distance > 0;
        isBeyond &= distance < 0;
      }
      if (isWithin) continue;
      if (isBeyond) {
        if (!IsSliver(piece)) left.push_back(std::move(piece));
        piece.clear();
      }
      break;
    }
    if (i == cover.size()) piece.clear();
    for (; i < cover.size() && !piece.empty(); ++i) {
      const glm::dvec2 a = cover[i], b = cover[(i + 1) % cover.size()];
      Polygon outside = Clipped(piece, a, b, winding > 0 ? -1 : 1);
      if (!IsSliver(outside)) left.push_back(std::move(outside));
      piece = Clipped(piece, a, b, winding > 0 ? 1 : -1);
      if (IsSliver(piece)) piece.clear();
    }
  }
  return left;
}

// Bilinear filtering shimmers once it skips texels, so small sprites use a shrunk copy.
int ShrinkLevel(float pixelsPerTexel) {
  int level = 0;
  while (level < maxShrinkLevel && (pixelsPerTexel *= 2) <= 1) ++level;
  return level;
}

// The texels of a picture of that size that filtering reads from for a part of it, in its pixels, when it is
// drawn from a copy shrunk `level` times: each texel of a shrunk copy is the mean of two by two of the one
// before, and the copy is sampled in fractions of its own size, which rounds up.
Rect Reached(Vec2 size, const Rect& part, int level) {
  Vec2 shrunk = size;
  for (int i = 0; i < level; ++i) shrunk = glm::floor((shrunk + 1.f) / 2.f);
  const Vec2 scale = shrunk / size;
  const Vec2 first = glm::max(glm::floor(part.min * scale - 0.5f), Vec2(0));
  const Vec2 last = glm::min(glm::floor(part.max * scale - 0.5f) + 1.f, shrunk - 1.f);
  const float side = float(1 << level);
  return {first * side, glm::min((last + 1.f) * side, size)};
}

// Whether each vertex's texel is its pixel moved by whole texels, or mirrored, so that every pixel's centre
// falls on a texel's centre. Positions and texels are in pixels, with y down for both.
bool IsOneToOne(const Corners& positions, const Corners& texels) {
  constexpr float tolerance = 1e-3f;  // in pixels: less than rounding shows
  const Vec2 mirror = glm::sign(texels[2] - texels[0]) * glm::sign(positions[2] - positions[0]);
  if (mirror.x == 0 || mirror.y == 0) return false;
  const Vec2 shift = texels[0] - mirror * positions[0];
  if (glm::any(glm::greaterThan(glm::abs(shift - glm::round(shift)), Vec2(tolerance)))) return false;
  for (size_t i = 1; i < positions.size(); ++i) {
    if (glm::any(glm::greaterThan(glm::abs(texels[i] - mirror * positions[i] - shift), Vec2(tolerance))))
      return false;
  }
  return true;
}

// The edges of the three slices along one axis. Borders shrink together if they do not fit.
std::array<float, 4> SliceEdges(float from, float to, float first, float last, float shrink) {
  return {from, from + first * shrink, to - last * shrink, to};
}

}  // namespace

void Painter::Begin(Device& newDevice, Vec2 size, Color background) {
  device = &newDevice;
  viewport = {{0, 0}, size};
  frameTarget = SDL_GetRenderTarget(device->Native());
  isExecutedKnown = false;
  isStartedFromCopy = false;
  isCopyDrawnAfresh = false;
  isCopyWhole = false;
  isLeftOut = false;
  frame.Clear();
  isAlike = !last.calls.empty() && lastTarget == frameTarget && lastSize == size;
  if (!isAlike || startChanges != Changes()) started.reset();
  if (start) {
    glm::ivec2 startSize(0);
    SDL_QueryTexture(start.get(), nullptr, nullptr, &startSize.x, &startSize.y);
    if (Vec2(startSize) != size) {
      start.reset();
      beneath.reset();
      spareCopies.clear();
    }
  }
  if (!isAlike || !start) beneathHeld.reset();
  beneathParted.reset();
  frameChanges = Changes();
  copying.reset();
  isMending = false;
  if (!std::exchange(isMendedNow, false)) framesMended = 0;
  cover.reset();
  held = {};
  isCopyHeld = false;
  SetTarget(frameTarget);
  Fill(background.WithAlpha(1));
}

void Painter::End() {
  Flush();
  if (isAlike) Part({frame.calls.size(), 0});
  DrawHeld();
  // A texture that changed after the copy was drawn may have changed what it holds.
  if (startChanges != Changes()) started.reset();
  if (!isExecutedKnown || executedTarget != frameTarget) SDL_SetRenderTarget(device->Native(), frameTarget);
  isExecutedKnown = false;
  for (Kept& one : kept) {
    if (one.isDrawnThisFrame && one.isSteady && !one.copy && !IsInCopy(one)) MakeCopy(one);
  }
  std::erase_if(kept, [this](Kept& one) {
    if (std::exchange(one.isDrawnThisFrame, false)) return false;
    keptChanges += bool(one.copy);
    if (one.copy && one.size == viewport.Size()) spareCopies.push_back(std::move(one.copy));
    return true;
  });
  std::swap(frame, last);
  lastTarget = frameTarget;
  lastSize = viewport.Size();
}

void Painter::Calls::Clear() {
  calls.clear();
  vertices.clear();
  indices.clear();
}

bool Painter::Call::IsLike(const Call& other) const {
  return kind == other.kind && texture == other.texture && target == other.target &&
         IsSame(clip, other.clip) && scaleMode == other.scaleMode && blend == other.blend &&
         color.r == other.color.r && color.g == other.color.g && color.b == other.color.b &&
         color.a == other.color.a && IsSame(part, other.part) && isCut == other.isCut;
}

void Painter::Submit(Call call, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  call.target = target;
  call.clip = nativeClip;
  call.isCut = !isInLayer || isStartingLayer;
  // An upload during the frame may have written to a texture that the calls held back draw from.
  if (isAlike && Changes() != frameChanges) Part({frame.calls.size(), 0});
  call.firstVertex = frame.vertices.size();
  call.vertexCount = vertices.size();
  call.firstIndex = frame.indices.size();
  call.indexCount = indices.size();
  frame.vertices.insert(frame.vertices.end(), vertices.begin(), vertices.end());
  frame.indices.insert(frame.indices.end(), indices.begin(), indices.end());
  frame.calls.push_back(call);
  const size_t at = frame.calls.size() - 1;
  if (!isAlike) return;
  if (at >= last.calls.size() || !call.IsLike(last.calls[at])) return Part({at, 0});
  const Call& before = last.calls[at];
  const auto vertex = [](const Calls& calls, const Call& of, int index) -> const SDL_Vertex* {
    return index >= 0 && size_t(index) < of.vertexCount ? &calls.vertices[of.firstVertex + size_t(index)]
                                                        : nullptr;
  };
  // Quads are six indices each; a quad is the same when its indices and the vertices that they name are.
  const size_t quads = std::min(call.indexCount, before.indexCount) / 6;
  size_t same = 0;
  for (; same < quads; ++same) {
    bool isSame = true;
    for (size_t i = 6 * same; isSame && i < 6 * same + 6; ++i) {
      const int index = frame.indices[call.firstIndex + i];
      const SDL_Vertex* now = vertex(frame, call, index);
      const SDL_Vertex* then = vertex(last, before, last.indices[before.firstIndex + i]);
      isSame = index == last.indices[before.firstIndex + i] && now && then && IsSame(*now, *then);
    }
    if (!isSame) break;
  }
  if (call.indexCount != before.indexCount || same < call.indexCount / 6) Part({at, same});
}

bool Painter::IsCut(Place place) const {
  if (place.call == frame.calls.size()) return place.quad == 0 && (!isInLayer || isStartingLayer);
  const Call& call = frame.calls[place.call];
  return call.isCut && (place.quad == 0 || (call.kind == Call::Kind::Geometry && call.target == frameTarget));
}

void Painter::Part(Place at) {
  isAlike = false;
  while (!IsCut(at)) at = at.quad > 0 ? Place{at.call, 0} : Place{at.call - 1, 0};
  // What the copy held beneath may still be mended in this frame, but not in the next, which is compared with
  // this one.
  if (beneathHeld && at < *beneathHeld) beneathParted = std::exchange(beneathHeld, std::nullopt);
  if (started && startChanges != Changes()) started.reset();
  // A copy that holds more than is alike now is mended at the frame's end, once its calls up to the copy's
  // end are known, or else drawn again.
  isMending = started && *started > at;
  if (!started) StartCopy(at);
  // It is drawn at the frame's end, once it is known what a quad that covers the screen hides.
  if (started) copying = at;
}

bool Painter::IsWorthCopying(Place upTo) const {
  return upTo != Place{} && Work({}, upTo) >= startWork * viewport.Size().x * viewport.Size().y;
}

void Painter::StartCopy(Place at) {
  if (!IsWorthCopying(at)) return;
  if (!start) {
    start.reset(MakeTarget(device->Native(), viewport.Size()));
  }
  if (start) started = Place{};
  isCopyDrawnAfresh = bool(start);
}

bool Painter::Mend(Place at) {
  const FrameRecorder::Scope scope("mending the copy");
  // As far as the copy may reach; and failing that, cut back to where the frame parted from the one before:
  // what changes there then lies after the copy, whose parts before it are kept where the quads that it no
  // longer holds did not draw, for less than drawing it all afresh.
  for (const bool isCutBack : {false, true}) {
    // Cut back, it is kept only where a copy drawn afresh to there would be.
    if (isCutBack && !IsWorthCopying(at)) break;
    const std::optional<Mending> mending = Changed(*started, isCutBack ? std::optional(at) : std::nullopt);
    if (!mending) continue;
    if (!mending->areas.empty()) {
      BoxQuads(mending->upTo);
      // Mending is worth it where it costs less than drawing the copy afresh would, each pass's calls and
      // quads counted beside its pixels. But what changes in every frame is mended in every frame, which a
      // copy that ends before it spares once it is drawn: after a few frames mended running, as a picture
      // that comes up or a popup that opens takes, a copy that still reaches past it is mended only for less
      // than what lies between.
      const bool isSettling = !isCutBack && framesMended >= framesMendedAtMost;
      const float bar = PassWork(isSettling ? at : Place{}, mending->upTo, std::nullopt).Total();
      const std::vector<SDL_Rect> areas = Joined(mending->areas, mending->upTo);
      float work = 0;
      for (const SDL_Rect& area : areas) work += PassWork({}, mending->upTo, area).Total();
      // A copy that none of the frame shows takes no more of it than when it is drawn afresh a part a frame.
      const bool isHidden = cover && *cover >= mending->upTo;
      if (work >= bar || (isHidden && work > hiddenWork * viewport.Size().x * viewport.Size().y)) continue;
      for (const SDL_Rect& area : areas) {
        mended = area;
        Run({}, mending->upTo, true);
      }
      mended.reset();
      // The renderer draws what it was handed when it is next asked for another target: here, to be timed.
      SDL_RenderFlush(device->Native());
      FrameRecorder::Count("areas mended", (long long)areas.size());
    }
    started = mending->upTo;
    isMendedNow = true;
    ++framesMended;
    return true;
  }
  return false;
}

void Painter::BoxQuads(Place upTo) {
  quadBoxes.clear();
  firstQuadBox.clear();
  for (size_t i = 0; i < frame.calls.size() && Place{i, 0} < upTo; ++i) {
    const Call& call = frame.calls[i];
    firstQuadBox.push_back(quadBoxes.size());
    if (call.kind != Call::Kind::Geometry) continue;
    for (size_t quad = 0; quad < call.indexCount / 6; ++quad)
      quadBoxes.push_back(Bounds(frame, call, quad, quad + 1));
  }
}

Painter::PassCost Painter::PassWork(Place from, Place to, const std::optional<SDL_Rect>& area) const {
  PassCost cost;
  const auto size = [](const SDL_Rect& rect) { return float(rect.w) * float(rect.h); };
  for (size_t i = from.call; i < frame.calls.size() && (i < to.call || (i == to.call && to.quad > 0)); ++i) {
    const Call& call = frame.calls[i];
    const float weight = 1 + float(call.blend != SDL_BLENDMODE_NONE) +
                         float(call.texture && call.scaleMode == SDL_ScaleModeLinear);
    SDL_Rect within = call.clip.value_or(ToNative(viewport));
    if (area && !SDL_IntersectRect(&within, &*area, &within)) continue;
    const size_t first = i == from.call ? from.quad : 0;
    if (call.kind != Call::Kind::Geometry) {
      // A copy draws its part, and a layer's clearing what its run reads.
      const std::optional<SDL_Rect> drawn = call.kind == Call::Kind::Copy ? call.part : call.read;
      SDL_Rect part = within;
      if (first > 0 || (drawn && !SDL_IntersectRect(&*drawn, &within, &part))) continue;
      cost.calls += callWork;
      cost.pixels += weight * size(part);
      continue;
    }
    const size_t last = std::min(i == to.call ? to.quad : SIZE_MAX, call.indexCount / 6);
    if (first >= last) continue;
    size_t reaching = 0;
    float pixels = 0;
    for (size_t quad = first; quad < last; ++quad) {
      SDL_Rect shown{};
      if (!SDL_IntersectRect(&quadBoxes[firstQuadBox[i] + quad], &within, &shown)) continue;
      ++reaching;
      pixels += size(shown);
    }
    // Mending looks at every quad and hands on those that reach into the area; drawing afresh hands on all.
    if (area) cost.looks += quadLookedAtWork * float(last - first);
    const size_t handed = area ? reaching : last - first;
    if (handed == 0) continue;
    cost.calls += callWork + quadWork * float(handed);
    cost.pixels += weight * pixels;
  }
  return cost;
}

std::vector<SDL_Rect> Painter::Joined(std::vector<SDL_Rect> areas, Place upTo) const {
  // Each pair tried costs a pass's worth of looking at the quads.
  constexpr int mostTries = 8;
  if (areas.size() < 2) return areas;
  const auto size = [](const SDL_Rect& rect) { return (long long)rect.w * rect.h; };
  // Two boxes in one pass save what a pass takes whatever it draws, looking at the quads, and at most the
  // calls of one of them, which may reach into both; they take in the pixels that lie between, guessed at
  // the frame's own work on pixels over the screen, and are joined only where what they then take is known
  // to be less.
  const float density =
      PassWork({}, upTo, std::nullopt).pixels / std::max(1.f, viewport.Size().x * viewport.Size().y);
  std::vector<PassCost> costs;
  for (const SDL_Rect& area : areas) costs.push_back(PassWork({}, upTo, area));
  int tries = 0;
  for (bool isJoined = true; isJoined && areas.size() > 1;) {
    isJoined = false;
    std::vector<std::pair<float, std::pair<size_t, size_t>>> pairs;
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        SDL_Rect both{};
        SDL_UnionRect(&areas[i], &areas[j], &both);
        const float saved = std::min(costs[i].looks, costs[j].looks) +
                            std::min(costs[i].calls, costs[j].calls) -
                            density * float(size(both) - size(areas[i]) - size(areas[j]));
        if (saved > 0) pairs.push_back({saved, {i, j}});
      }
    }
    std::ranges::sort(pairs, std::greater{}, &std::pair<float, std::pair<size_t, size_t>>::first);
    for (const auto& [saved, pair] : pairs) {
      if (tries++ == mostTries) return areas;
      SDL_Rect both{};
      SDL_UnionRect(&areas[pair.first], &areas[pair.second], &both);
      // The box of the two may reach into others, which it takes in too, for the boxes do not overlap.
      std::vector<uint8_t> isIn(areas.size(), 0);
      isIn[pair.first] = isIn[pair.second] = 1;
      for (size_t k = 0; k < areas.size(); ++k) {
        if (isIn[k] || !SDL_HasIntersection(&areas[k], &both)) continue;
        SDL_UnionRect(&areas[k], &both, &both);
        isIn[k] = 1;
        k = SIZE_MAX;  // looked at again against the box grown
      }
      float apart = 0;
      for (size_t k = 0; k < areas.size(); ++k) apart += isIn[k] ? costs[k].Total() : 0;
      const PassCost joined = PassWork({}, upTo, both);
      if (joined.Total() >= apart) continue;
      std::vector<SDL_Rect> kept;
      std::vector<PassCost> keptCosts;
      for (size_t k = 0; k < areas.size(); ++k) {
        if (isIn[k]) continue;
        kept.push_back(areas[k]);
        keptCosts.push_back(costs[k]);
      }
      kept.push_back(both);
      keptCosts.push_back(joined);
      areas = std::move(kept);
      costs = std::move(keptCosts);
      isJoined = true;
      break;
    }
  }
  return areas;
}

bool Painter::IsSameQuad(const Call& now, size_t quad, const Call& then, size_t thenQuad) const {
  for (size_t i = 0; i < 6; ++i) {
    const int index = frame.indices[now.firstIndex + 6 * quad + i];
    const int thenIndex = last.indices[then.firstIndex + 6 * thenQuad + i];
    if (index < 0 || size_t(index) >= now.vertexCount || thenIndex < 0 ||
        size_t(thenIndex) >= then.vertexCount)
      return false;
    if (!IsSame(frame.vertices[now.firstVertex + size_t(index)],
                last.vertices[then.firstVertex + size_t(thenIndex)]))
      return false;
  }
  return true;
}

SDL_Rect Painter::Bounds(const Calls& calls, const Call& call, size_t fromQuad, size_t toQuad) const {
  Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (size_t i = 6 * fromQuad; i < 6 * toQuad; ++i) {
    const int index = calls.indices[call.firstIndex + i];
    if (index < 0 || size_t(index) >= call.vertexCount) continue;
    const SDL_FPoint& at = calls.vertices[call.firstVertex + size_t(index)].position;
    box = {glm::min(box.min, Vec2(at.x, at.y)), glm::max(box.max, Vec2(at.x, at.y))};
  }
  // A pixel round it, for the rounding of the edges.
  const Rect shown = Intersection({box.min - 1.f, box.max + 1.f}, viewport);
  if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) return {};
  const glm::ivec2 min(glm::floor(shown.min)), max(glm::ceil(shown.max));
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::vector<Painter::Place> Painter::Drawn(const Calls& calls, Place upTo) const {
  std::vector<Place> drawn;
  for (size_t i = 0; i < calls.calls.size() && Place{i, 0} < upTo; ++i) {
    const Call& call = calls.calls[i];
    if (call.kind != Call::Kind::Geometry) {
      drawn.push_back({i, 0});
      continue;
    }
    const size_t quads = call.indexCount / 6;
    for (size_t quad = 0; quad < (i == upTo.call ? std::min(upTo.quad, quads) : quads); ++quad)
      drawn.push_back({i, quad});
  }
  return drawn;
}

bool Painter::IsSameDrawn(Place now, Place then) const {
  const Call& call = frame.calls[now.call];
  const Call& before = last.calls[then.call];
  return call.IsLike(before) &&
         (call.kind != Call::Kind::Geometry || IsSameQuad(call, now.quad, before, then.quad));
}

size_t Painter::HashOf(const Calls& calls, Place drawn) const {
  const Call& call = calls.calls[drawn.call];
  size_t hash = std::hash<const void*>{}(call.texture);
  const auto mix = [&](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
  // Adding nought makes a negative nought positive, which compares equal to it.
  const auto mixFloat = [&](float value) { mix(std::bit_cast<uint32_t>(value + 0.f)); };
  const auto mixColor = [&](const SDL_Color& color) {
    mix(size_t(color.r) | size_t(color.g) << 8 | size_t(color.b) << 16 | size_t(color.a) << 24);
  };
  const auto mixRect = [&](const SDL_Rect& rect) {
    mix(size_t(uint32_t(rect.x)) | size_t(uint32_t(rect.y)) << 32);
    mix(size_t(uint32_t(rect.w)) | size_t(uint32_t(rect.h)) << 32);
  };
  mix(std::hash<const void*>{}(call.target));
  mix(size_t(call.kind) | size_t(call.scaleMode) << 8 | size_t(call.blend) << 16);
  if (call.clip) mixRect(*call.clip);
  if (call.kind != Call::Kind::Geometry) {
    mixColor(call.color);
    mixRect(call.part);
    return hash;
  }
  for (size_t i = 6 * drawn.quad; i < 6 * drawn.quad + 6; ++i) {
    const int index = calls.indices[call.firstIndex + i];
    if (index < 0 || size_t(index) >= call.vertexCount) continue;
    const SDL_Vertex& vertex = calls.vertices[call.firstVertex + size_t(index)];
    mixFloat(vertex.position.x);
    mixFloat(vertex.position.y);
    mixFloat(vertex.tex_coord.x);
    mixFloat(vertex.tex_coord.y);
    mixColor(vertex.color);
  }
  return hash;
}

SDL_Rect Painter::BoxOf(const Calls& calls, Place drawn) const {
  const Call& call = calls.calls[drawn.call];
  // A clearing takes no clip.
  if (call.kind == Call::Kind::Clear) return ToNative(viewport);
  const SDL_Rect box =
      call.kind == Call::Kind::Geometry ? Bounds(calls, call, drawn.quad, drawn.quad + 1) : call.part;
  if (!call.clip) return box;
  SDL_Rect within{};
  return SDL_IntersectRect(&box, &*call.clip, &within) ? within : SDL_Rect{};
}

// A pixel that the two frames' calls up to the copy's end draw with the same quads, clearings and copies, in
// the same order, comes out the same, whatever else they draw elsewhere and however the quads fall into
// calls: each of them changes a pixel only from what the ones before left there. So the copy is mended where
// the quads that come, go or change lie, and where two that are in both frames overlap in another order.
// The copy's end is taken where the one before's falls among the frame's quads, or where what it held ends.
std::optional<Painter::Mending> Painter::Changed(Place upTo, std::optional<Place> endingAt) const {
  // Past that many pairs looked at for their order, each quad that moved is taken as changed whole.
  constexpr size_t mostLooks = size_t(1) << 20;
  const std::vector<Place> then = Drawn(last, {last.calls.size(), 0});
  const std::vector<Place> now = Drawn(frame, {frame.calls.size(), 0});
  const size_t held = size_t(std::ranges::lower_bound(then, upTo) - then.begin());
  std::vector<size_t> thenHashes(then.size()), nowHashes(now.size());
  for (size_t t = 0; t < then.size(); ++t) thenHashes[t] = HashOf(last, then[t]);
  for (size_t n = 0; n < now.size(); ++n) nowHashes[n] = HashOf(frame, now[n]);
  // For each of the frame's first `nowCount`, the one alike among the first `thenCount` of the frame before,
  // the first of several alike that is not taken yet, if there is one.
  const auto match = [&](size_t thenCount, size_t nowCount) {
    struct Alike {
      std::vector<size_t> drawn;
      size_t first = 0;  // before which all are taken
    };
    std::unordered_map<size_t, Alike> byHash;
    byHash.reserve(thenCount);
    for (size_t t = 0; t < thenCount; ++t) byHash[thenHashes[t]].drawn.push_back(t);
    std::vector<uint8_t> isTaken(thenCount, 0);
    std::vector<size_t> matched(nowCount, SIZE_MAX);
    for (size_t n = 0; n < nowCount; ++n) {
      const auto known = byHash.find(nowHashes[n]);
      if (known == byHash.end()) continue;
      Alike& alike = known->second;
      while (alike.first < alike.drawn.size() && isTaken[alike.drawn[alike.first]]) ++alike.first;
      for (size_t k = alike.first; k < alike.drawn.size(); ++k) {
        const size_t t = alike.drawn[k];
        if (isTaken[t] || !IsSameDrawn(now[n], then[t])) continue;
        isTaken[t] = 1;
        matched[n] = t;
        break;
      }
    }
    return matched;
  };
  const auto mending = [&](size_t nowCount) {
    const std::vector<size_t> matched = match(held, nowCount);
    Areas areas;
    std::vector<uint8_t> isKept(held, 0);
    std::vector<size_t> keptNow, keptThen;  // in the frame's order
    for (size_t n = 0; n < nowCount; ++n) {
      if (matched[n] == SIZE_MAX) {
        areas.Add(BoxOf(frame, now[n]));
        continue;
      }
      isKept[matched[n]] = 1;
      keptNow.push_back(n);
      keptThen.push_back(matched[n]);
    }
    for (size_t t = 0; t < held; ++t) {
      if (!isKept[t]) areas.Add(BoxOf(last, then[t]));
    }
    // Every two in another order include one that is off the longest run that keeps its order.
    const std::vector<uint8_t> isInOrder = OnLongestRise(keptThen);
    std::vector<size_t> moved;
    for (size_t k = 0; k < keptNow.size(); ++k) {
      if (!isInOrder[k]) moved.push_back(k);
    }
    std::vector<SDL_Rect> boxes(keptNow.size());
    for (size_t k = 0; k < keptNow.size(); ++k) boxes[k] = BoxOf(frame, now[keptNow[k]]);
    const bool isLookedAt = moved.size() * keptNow.size() <= mostLooks;
    for (const size_t m : moved) {
      if (!isLookedAt) {
        areas.Add(boxes[m]);
        continue;
      }
      for (size_t k = 0; k < keptNow.size(); ++k) {
        if (k == m || (k < m) == (keptThen[k] < keptThen[m])) continue;
        SDL_Rect both{};
        if (SDL_IntersectRect(&boxes[m], &boxes[k], &both)) areas.Add(both);
      }
    }
    return Mending{.areas = std::move(areas).Take(),
                   .upTo = nowCount < now.size() ? now[nowCount] : Place{frame.calls.size(), 0}};
  };

  // Where the copy may end: as it did, where the first quad after it is now, and after the last of those
  // that it held, each moved back to where nothing after it reads what was drawn into a layer before.
  std::vector<size_t> ends;
  const auto consider = [&](Place end) {
    if (end.call > frame.calls.size() || (end.call == frame.calls.size() && end.quad > 0)) return;
    while (end != Place{} && !IsCut(end)) end = end.quad > 0 ? Place{end.call, 0} : Place{end.call - 1, 0};
    const size_t count = size_t(std::ranges::lower_bound(now, end) - now.begin());
    if (end != Place{} && std::ranges::find(ends, count) == ends.end()) ends.push_back(count);
  };
  if (endingAt) {
    consider(*endingAt);
  } else {
    if (upTo.call < frame.calls.size() && upTo.quad > 0 &&
        (frame.calls[upTo.call].kind != Call::Kind::Geometry ||
         upTo.quad > frame.calls[upTo.call].indexCount / 6)) {
      consider({upTo.call + 1, 0});
    } else {
      consider(upTo);
    }
    const std::vector<size_t> matched = match(then.size(), now.size());
    size_t afterHeld = 0;
    for (size_t n = 0; n < now.size(); ++n) {
      if (matched[n] == held) consider(now[n]);
      if (matched[n] < held) afterHeld = n + 1;
    }
    consider(afterHeld < now.size() ? now[afterHeld] : Place{frame.calls.size(), 0});
  }
  std::optional<Mending> best;
  long long bestPixels = 0;
  for (const size_t end : ends) {
    Mending one = mending(end);
    long long pixels = 0;
    for (const SDL_Rect& area : one.areas) pixels += (long long)area.w * area.h;
    if (best && pixels >= bestPixels) continue;
    best = std::move(one);
    bestPixels = pixels;
  }
  return best;
}

void Painter::Copy(Place at) {
  const float screen = viewport.Size().x * viewport.Size().y;
  // What a cover hides of a scene that is going is never shown again.
  if (cover && *cover >= at && Screen::IsGoingBeneathCover()) {
    isMending = false;
    started.reset();
    return;
  }
  if (std::exchange(isMending, false)) {
    if (Mend(at)) {
      at = *started;
    } else if (beneathHeld && *beneathHeld <= at && beneathChanges == Changes()) {
      // What lies beneath is as it was: the copy starts again from there.
      std::swap(start, beneath);
      started = std::exchange(beneathHeld, std::nullopt);
    } else if (beneathParted && beneathChanges == Changes() && MendBeneath(at)) {
      at = *started;
    } else {
      started.reset();
      StartCopy(at);
      if (!started) return;
    }
  }
  Place from = *started, to = at;
  bool isShown = true;
  if (cover && *cover >= *started) {
    // What a quad that covers the screen hides the copy need not take in, unless what it shows is not worth a
    // copy: then the copy takes in what lies beneath it, for the frames after the cover goes or changes.
    if (*cover >= at) {
      isShown = false;
    } else if (Work(*cover, at) >= startWork * screen) {
      from = *cover;
    } else {
      to = *cover;
      isShown = false;
    }
  }
  // A copy that none of the frame shows is drawn a part a frame, so that none draws it all.
  const Place whole = to;
  if (!isShown) to = Reach(from, to, hiddenWork * screen);
  isCopyWhole = to == whole;
  // Before a copy takes in a screen's worth of work more, as a banner or a popup that comes up over a level,
  // what it holds is kept as well, for the frame in which that goes.
  if (isShown && from == *started && from != Place{} && (!beneathHeld || beneathChanges != Changes()) &&
      Work(from, to) >= screen) {
    if (!beneath) {
      beneath.reset(MakeTarget(device->Native(), viewport.Size()));
    }
    if (beneath) {
      CopyWhole(start.get(), beneath.get());
      beneathHeld = from;
      beneathChanges = Changes();
    }
  }
  Run(from, to, true);
  started = to;
  startChanges = Changes();
  held = to;
  isCopyHeld = true;
}

bool Painter::MendBeneath(Place at) {
  std::swap(start, beneath);
  const std::optional<Place> over = std::exchange(started, beneathParted);
  if (Mend(at)) return true;
  std::swap(start, beneath);
  started = over;
  return false;
}

Painter::Place Painter::Reach(Place from, Place to, float work) const {
  for (size_t i = from.call; i < frame.calls.size() && Place{i, 0} < to; ++i) {
    const Call& call = frame.calls[i];
    const size_t first = i == from.call ? from.quad : 0;
    const size_t last = i == to.call ? to.quad : call.kind == Call::Kind::Geometry ? call.indexCount / 6 : 1;
    for (size_t quad = first; quad < last; ++quad) {
      work -= Work({i, quad}, {i, quad + 1});
      if (work > 0) continue;
      for (Place place{i, quad + 1}; place < to; place = {place.call + 1, 0}) {
        if (IsCut(place)) return place;
      }
      return to;
    }
  }
  return to;
}

void Painter::Release() {
  if (isAlike) Part({frame.calls.size(), 0});
  DrawHeld();
}

void Painter::DrawHeld() {
  if (copying) Copy(*std::exchange(copying, std::nullopt));
  Place from = held;
  if (cover && *cover >= from) {
    from = *cover;
    isCopyHeld = false;
  }
  const Place to{frame.calls.size(), 0};
  FindOverwritten(from, to);
  if (std::exchange(isCopyHeld, false)) ShowCopy();
  held = to;
  isCutting = true;
  Run(from, held, false);
  isCutting = false;
  overwritten.clear();
}

void Painter::FindOverwritten(Place from, Place to) {
  constexpr size_t mostFound = 16;
  overwritten.clear();
  const float least = occluderShare * viewport.Size().x * viewport.Size().y;
  for (size_t i = from.call; i < frame.calls.size() && Place{i, 0} < to; ++i) {
    const Call& call = frame.calls[i];
    if (call.kind != Call::Kind::Geometry || call.blend != SDL_BLENDMODE_NONE || call.target != frameTarget)
      continue;
    const SDL_Rect within = call.clip.value_or(ToNative(viewport));
    for (size_t quad = i == from.call ? from.quad : 0; quad < call.indexCount / 6; ++quad) {
      const auto corner = [&](size_t k) -> const SDL_Vertex& {
        return frame.vertices[call.firstVertex + size_t(frame.indices[call.firstIndex + 6 * quad + k])];
      };
      const std::optional<SDL_Rect> pixels = WholePixelsWithin(corner(0), corner(1), corner(2), corner(5));
      SDL_Rect shown{};
      if (!pixels || !SDL_IntersectRect(&*pixels, &within, &shown) || float(shown.w) * float(shown.h) < least)
        continue;
      overwritten.push_back({i, shown});
      if (overwritten.size() == mostFound) return;
    }
  }
}

void Painter::Run(Place from, Place to, bool isIntoCopy) {
  for (size_t i = from.call; i < frame.calls.size() && (i < to.call || (i == to.call && to.quad > 0)); ++i) {
    Execute(frame.calls[i], i == from.call ? from.quad : 0, i == to.call ? to.quad : SIZE_MAX, isIntoCopy);
  }
}

void Painter::Execute(const Call& call, size_t fromQuad, size_t toQuad, bool isIntoCopy) {
  SDL_Renderer* renderer = device->Native();
  SDL_Texture* into = isIntoCopy && call.target == frameTarget ? start.get() : call.target;
  // While the copy is mended, each call draws only where the change lies.
  std::optional<SDL_Rect> clipped = call.clip;
  if (mended) {
    const SDL_Rect within = call.clip.value_or(ToNative(viewport));
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&within, &*mended, &cut)) return;
    clipped = cut;
  }
  if (!isExecutedKnown || executedTarget != into || !IsSame(executedClip, clipped)) {
    if (!isExecutedKnown || executedTarget != into) SDL_SetRenderTarget(renderer, into);
    SDL_RenderSetClipRect(renderer, clipped ? &*clipped : nullptr);
    isExecutedKnown = true;
    executedTarget = into;
    executedClip = clipped;
  }
  // Counted as handed to the renderer: a call of which no quad reaches into the part mended is not.
  if (call.kind != Call::Kind::Geometry) FrameRecorder::Count("calls", 1);
  switch (call.kind) {
    case Call::Kind::Clear: {
      // The frame's own first clearing need not fill what the quad drawn next writes over, as a level's
      // background does beneath the curtain while the copy is drawn.
      std::optional<SDL_Rect> read = call.read;
      if (const SDL_Rect screen = ToNative(viewport); !read && &call == frame.calls.data()) {
        const SDL_Rect left = Uncleared(0, screen);
        if (!IsSame(left, screen)) read = left;
      }
      SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
      if (mended || read) {
        // A clearing takes no clip: the same bytes, unblended, where the change lies, and of a layer only
        // where its run reads it.
        SDL_Rect part = mended ? *clipped : *read;
        if (mended && read && !SDL_IntersectRect(&*clipped, &*read, &part)) break;
        if (part.w <= 0 || part.h <= 0) break;
        UseBlend(nullptr, true);
        SDL_RenderFillRect(renderer, &part);
        UseBlend(nullptr, false);
        FrameRecorder::Count("pixels", (long long)part.w * part.h);
        break;
      }
      SDL_RenderClear(renderer);
      FrameRecorder::Count("pixels", (long long)(viewport.Size().x * viewport.Size().y));
      break;
    }
    case Call::Kind::Geometry: {
      const size_t first = std::min(6 * fromQuad, call.indexCount);
      const size_t count = std::min(toQuad == SIZE_MAX ? call.indexCount : 6 * toQuad, call.indexCount);
      if (count <= first) break;
      const int* indices = frame.indices.data() + call.firstIndex + first;
      int indexCount = int(count - first);
      if (mended) {
        // Only the quads that reach into the part mended, which spares the device the rest.
        mendedIndices.clear();
        const size_t boxes = firstQuadBox[size_t(&call - frame.calls.data())];
        for (size_t quad = first / 6; quad < count / 6; ++quad) {
          if (!SDL_HasIntersection(&quadBoxes[boxes + quad], &*clipped)) continue;
          const auto from = frame.indices.begin() + std::ptrdiff_t(call.firstIndex + 6 * quad);
          mendedIndices.insert(mendedIndices.end(), from, from + 6);
        }
        if (mendedIndices.empty()) break;
        indices = mendedIndices.data();
        indexCount = int(mendedIndices.size());
      }
      // Only once the call draws: the device binds a texture to change its sampler, but takes the one that it
      // drew from last as still bound, and a call of that one next would sample this one.
      UseSampler(call.texture, call.scaleMode);
      // The device takes the blending with each call. Textures are otherwise left blending, as other draws
      // expect.
      const bool isOpaque = call.blend == SDL_BLENDMODE_NONE;
      UseBlend(call.texture, isOpaque);
      const SDL_Vertex* vertices = frame.vertices.data() + call.firstVertex;
      int vertexCount = int(call.vertexCount);
      float pixels = 0;
      if (isCutting && call.texture && !isOpaque && into == frameTarget && !mended && count - first == 6 &&
          DrawInParts(call, indices, clipped, pixels)) {
        if (FrameRecorder::IsRecording()) {
          FrameRecorder::Count("quads", 1);
          FrameRecorder::Count("pixels", (long long)pixels);
        }
        break;
      }
      const bool isCut = isCutting && !call.texture && !isOpaque && into == frameTarget && !mended &&
                         CutOverwritten(call, first / 6, count / 6, pixels);
      if (isCut) {
        vertices = cutVertices.data();
        vertexCount = int(cutVertices.size());
        indices = cutIndices.data();
        indexCount = int(cutIndices.size());
      }
      SDL_RenderGeometry(renderer, call.texture, vertices, vertexCount, indices, indexCount);
      if (FrameRecorder::IsRecording()) {
        FrameRecorder::Count("calls", 1);
        FrameRecorder::Count("quads", indexCount / 6);
        FrameRecorder::Count("pixels", (long long)(isCut ? pixels : Pixels(call, first / 6, count / 6)));
      }
      if (isOpaque) UseBlend(call.texture, false);
      break;
    }
    case Call::Kind::Copy:
      FrameRecorder::Count(
          "pixels", mended ? (long long)clipped->w * clipped->h : (long long)call.part.w * call.part.h);
      SDL_SetTextureBlendMode(call.texture, call.blend);
      UseSampler(call.texture, SDL_ScaleModeNearest);  // pixel for pixel
      SDL_RenderCopy(renderer, call.texture, &call.part, &call.part);
      break;
  }
}

bool Painter::DrawInParts(const Call& call, const int* indices, const std::optional<SDL_Rect>& clipped,
                          float& pixels) {
  constexpr float largeShare = 1 / 16.f;
  const size_t at = size_t(&call - frame.calls.data());
  const auto later = std::ranges::find_if(overwritten, [&](const Overwritten& one) { return one.call > at; });
  if (later == overwritten.end()) return false;
  const SDL_Vertex* vertices = frame.vertices.data() + call.firstVertex;
  std::vector<Box> parts{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
  for (size_t k = 0; k < 6; ++k) {
    const SDL_FPoint& corner = vertices[indices[k]].position;
    parts[0] = {std::min(parts[0].left, corner.x), std::min(parts[0].top, corner.y),
                std::max(parts[0].right, corner.x), std::max(parts[0].bottom, corner.y)};
  }
  const SDL_Rect within = clipped.value_or(ToNative(viewport));
  const auto shown = [&](const Box& box) {
    const int left = int(std::floor(box.left)), top = int(std::floor(box.top));
    const SDL_Rect pixels{left, top, int(std::ceil(box.right)) - left, int(std::ceil(box.bottom)) - top};
    SDL_Rect part{};
    return SDL_IntersectRect(&pixels, &within, &part) ? part : SDL_Rect{};
  };
  const SDL_Rect whole = shown(parts[0]);
  if (float(whole.w) * float(whole.h) < largeShare * viewport.Size().x * viewport.Size().y) return false;
  bool isCut = false;
  for (auto one = later; one != overwritten.end(); ++one) isCut |= CutOut(parts, one->pixels, mostParts);
  if (!isCut) return false;
  SDL_Renderer* renderer = device->Native();
  for (const Box& box : parts) {
    const SDL_Rect part = shown(box);
    if (part.w <= 0 || part.h <= 0) continue;
    SDL_RenderSetClipRect(renderer, &part);
    SDL_RenderGeometry(renderer, call.texture, vertices, int(call.vertexCount), indices, 6);
    FrameRecorder::Count("calls", 1);
    pixels += float(part.w) * float(part.h);
  }
  SDL_RenderSetClipRect(renderer, clipped ? &*clipped : nullptr);
  return true;
}

bool Painter::CutOverwritten(const Call& call, size_t fromQuad, size_t toQuad, float& pixels) {
  const size_t at = size_t(&call - frame.calls.data());
  const auto later = std::ranges::find_if(overwritten, [&](const Overwritten& one) { return one.call > at; });
  if (later == overwritten.end()) return false;
  const SDL_Rect clipped = call.clip.value_or(ToNative(viewport));
  const Box within{float(clipped.x), float(clipped.y), float(clipped.x + clipped.w),
                   float(clipped.y + clipped.h)};
  const auto shown = [&](const Box& box) {
    const Box part{std::max(box.left, within.left), std::max(box.top, within.top),
                   std::min(box.right, within.right), std::min(box.bottom, within.bottom)};
    return part.left < part.right && part.top < part.bottom ? part.Area() : 0.f;
  };
  cutVertices.assign(frame.vertices.begin() + std::ptrdiff_t(call.firstVertex),
                     frame.vertices.begin() + std::ptrdiff_t(call.firstVertex + call.vertexCount));
  cutIndices.clear();
  bool isAnyCut = false;
  for (size_t quad = fromQuad; quad < toQuad; ++quad) {
    const int* corners = frame.indices.data() + call.firstIndex + 6 * quad;
    const auto corner = [&](size_t k) -> const SDL_Vertex& { return cutVertices[size_t(corners[k])]; };
    const SDL_Vertex first = corner(0);
    const bool isOneColour = std::ranges::all_of(std::array{1, 2, 5}, [&](size_t k) {
      const SDL_Color& colour = corner(k).color;
      return colour.r == first.color.r && colour.g == first.color.g && colour.b == first.color.b &&
             colour.a == first.color.a;
    });
    const SDL_FPoint &p = first.position, &r = corner(2).position;
    const Box whole{std::min(p.x, r.x), std::min(p.y, r.y), std::max(p.x, r.x), std::max(p.y, r.y)};
    std::vector<Box> parts{whole};
    bool isCut = false;
    if (isOneColour && WholePixelsWithin(first, corner(1), corner(2), corner(5))) {
      for (auto one = later; one != overwritten.end(); ++one) isCut |= CutOut(parts, one->pixels, mostParts);
    }
    if (!isCut) {
      cutIndices.insert(cutIndices.end(), corners, corners + 6);
      pixels += shown(whole);
      continue;
    }
    isAnyCut = true;
    SDL_Vertex vertex = first;
    for (const Box& part : parts) {
      pixels += shown(part);
      const int base = int(cutVertices.size());
      for (const SDL_FPoint at : {SDL_FPoint{part.left, part.top}, SDL_FPoint{part.right, part.top},
                                  SDL_FPoint{part.right, part.bottom}, SDL_FPoint{part.left, part.bottom}}) {
        vertex.position = at;
        cutVertices.push_back(vertex);
      }
      for (const int k : {0, 1, 2, 0, 2, 3}) cutIndices.push_back(base + k);
    }
  }
  return isAnyCut;
}

void Painter::ShowCopy() {
  SDL_Renderer* renderer = device->Native();
  if (!isExecutedKnown || executedTarget != frameTarget) SDL_SetRenderTarget(renderer, frameTarget);
  SDL_RenderSetClipRect(renderer, nullptr);
  isExecutedKnown = true;
  executedTarget = frameTarget;
  executedClip.reset();
  SDL_SetTextureBlendMode(start.get(), SDL_BLENDMODE_NONE);
  UseSampler(start.get(), SDL_ScaleModeNearest);
  // Texel for pixel, and so in parts as well as whole: what the frame's opaque quads overwrite is left out.
  std::vector<Box> parts{{0, 0, viewport.Size().x, viewport.Size().y}};
  for (const Overwritten& one : overwritten) CutOut(parts, one.pixels, mostParts);
  for (const Box& part : parts) {
    const SDL_Rect pixels{int(part.left), int(part.top), int(part.right - part.left),
                          int(part.bottom - part.top)};
    SDL_RenderCopy(renderer, start.get(), &pixels, &pixels);
    FrameRecorder::Count("pixels", (long long)pixels.w * pixels.h);
  }
  isStartedFromCopy = true;
}

void Painter::CopyWhole(SDL_Texture* from, SDL_Texture* into) {
  SDL_Renderer* renderer = device->Native();
  if (!isExecutedKnown || executedTarget != into) SDL_SetRenderTarget(renderer, into);
  SDL_RenderSetClipRect(renderer, nullptr);
  isExecutedKnown = true;
  executedTarget = into;
  executedClip.reset();
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  UseSampler(from, SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer, from, nullptr, nullptr);
  FrameRecorder::Count("pixels", (long long)(viewport.Size().x * viewport.Size().y));
}

float Painter::Work(Place from, Place to) const {
  float work = 0;
  for (size_t i = from.call; i < frame.calls.size() && (i < to.call || (i == to.call && to.quad > 0)); ++i) {
    const Call& call = frame.calls[i];
    const float weight = 1 + float(call.blend != SDL_BLENDMODE_NONE) +
                         float(call.texture && call.scaleMode == SDL_ScaleModeLinear);
    const size_t first = i == from.call ? from.quad : 0;
    if (call.kind == Call::Kind::Copy && first == 0) work += weight * float(call.part.w) * float(call.part.h);
    if (call.kind != Call::Kind::Geometry) continue;
    work += weight * Pixels(call, first, std::min(i == to.call ? to.quad : SIZE_MAX, call.indexCount / 6));
  }
  return work;
}

float Painter::Pixels(const Call& call, size_t fromQuad, size_t toQuad) const {
  Rect within = call.clip ? Rect{{float(call.clip->x), float(call.clip->y)},
                                 {float(call.clip->x + call.clip->w), float(call.clip->y + call.clip->h)}}
                          : viewport;
  if (mended) {
    within = Intersection(within, {{float(mended->x), float(mended->y)},
                                   {float(mended->x + mended->w), float(mended->y + mended->h)}});
  }
  float pixels = 0;
  for (size_t q = fromQuad; q < toQuad; ++q) {
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    std::array<Vec2, 4> corners{};
    bool isWhole = true;
    for (size_t k = 0; k < 6; ++k) {
      const int index = frame.indices[call.firstIndex + 6 * q + k];
      if (index < 0 || size_t(index) >= call.vertexCount) {
        isWhole = false;
        continue;
      }
      const SDL_FPoint& at = frame.vertices[call.firstVertex + size_t(index)].position;
      box = {glm::min(box.min, Vec2(at.x, at.y)), glm::max(box.max, Vec2(at.x, at.y))};
      // The quad's corners, as the painter hands them: the first triangle's three and the second's last.
      if (k < 3) corners[k] = {at.x, at.y};
      if (k == 5) corners[3] = {at.x, at.y};
    }
    const Rect shown = Intersection(box, within);
    if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) continue;
    // An upright quad covers its box; one turned, as a tile of the café's ground is, covers only its own
    // shape, half its box for a diamond, which is all that the renderer fills.
    const bool isUpright = (corners[0].x == corners[1].x && corners[1].y == corners[2].y &&
                            corners[2].x == corners[3].x && corners[3].y == corners[0].y) ||
                           (corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                            corners[2].y == corners[3].y && corners[3].x == corners[0].x);
    if (!isWhole || isUpright) {
      pixels += (shown.max.x - shown.min.x) * (shown.max.y - shown.min.y);
      continue;
    }
    if (shown.min == box.min && shown.max == box.max) {
      double twice = 0;
      for (size_t k = 0; k < corners.size(); ++k)
        twice += Cross(corners[k], corners[(k + 1) % corners.size()]);
      pixels += float(std::abs(twice) / 2);
      continue;
    }
    Polygon shape(corners.begin(), corners.end());
    const glm::dvec2 min(within.min), max(within.max);
    for (const auto& [a, b] :
         {std::pair{min, glm::dvec2(max.x, min.y)}, std::pair{glm::dvec2(max.x, min.y), max},
          std::pair{max, glm::dvec2(min.x, max.y)}, std::pair{glm::dvec2(min.x, max.y), min}}) {
      if (shape.size() < 3) break;
      shape = Clipped(shape, a, b, 1);
    }
    if (shape.size() >= 3) pixels += float(Area(shape));
  }
  return pixels;
}

bool Painter::Kept::IsFor(const Kept& other) const {
  return texture == other.texture && !source.owner_before(other.source) &&
         !other.source.owner_before(source) && !source.expired() &&
         std::ranges::equal(corners, other.corners,
                            [](const SDL_Vertex& a, const SDL_Vertex& b) { return IsSame(a, b); }) &&
         scaleMode == other.scaleMode && clip == other.clip && target == other.target && size == other.size;
}

bool Painter::IsInCopy(const Kept& one) const {
  if (!started) return false;
  for (size_t i = 0; i < frame.calls.size() && Place{i + 1, 0} <= *started; ++i) {
    const Call& call = frame.calls[i];
    if (call.kind != Call::Kind::Geometry || call.texture != one.texture || call.target != one.target)
      continue;
    for (size_t quad = 0; quad < call.indexCount / 6; ++quad) {
      const auto corner = [&](size_t k) -> const SDL_Vertex& {
        return frame.vertices[call.firstVertex + size_t(frame.indices[call.firstIndex + 6 * quad + k])];
      };
      if (IsSame(corner(0), one.corners[0]) && IsSame(corner(1), one.corners[1]) &&
          IsSame(corner(2), one.corners[2]) && IsSame(corner(5), one.corners[3]))
        return true;
    }
  }
  return false;
}

SDL_Texture* Painter::KeptCopy(Kept&& wanted) {
  const auto known = std::ranges::find_if(kept, [&](const Kept& one) { return one.IsFor(wanted); });
  if (known != kept.end()) {
    known->isDrawnThisFrame = true;
    known->isSteady = true;
    return known->copy.get();
  }
  if (kept.size() == mostKept) return nullptr;
  wanted.isDrawnThisFrame = true;
  kept.push_back(std::move(wanted));
  return nullptr;
}

void Painter::MakeCopy(Kept& one) {
  ++keptChanges;
  if (!spareCopies.empty() && one.size == viewport.Size()) {
    one.copy = std::move(spareCopies.back());
    spareCopies.pop_back();
  } else {
    one.copy.reset(MakeTarget(device->Native(), one.size));
  }
  if (!one.copy) return;
  SDL_Renderer* renderer = device->Native();
  SDL_SetRenderTarget(renderer, one.copy.get());
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  const SDL_Rect native = ToNative(one.clip);
  SDL_RenderSetClipRect(renderer, &native);
  UseSampler(one.texture, one.scaleMode);
  UseBlend(one.texture, true);
  constexpr int indices[] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, one.texture, one.corners.data(), 4, indices, 6);
  UseBlend(one.texture, false);
  Device::SetBlend(one.copy.get(), Device::Blend::Over);
  SDL_SetRenderTarget(renderer, one.target);
  const SDL_Rect current = ToNative(clip);
  SDL_RenderSetClipRect(renderer, &current);
}

void Painter::Flush() {
  if (std::exchange(hasOccluders, false)) {
    // What the quads that cover the screen hide is left in, to be drawn into the copy while they hide it.
    const bool isOnScreen = !isInLayer && target == frameTarget && clip == viewport;
    const std::optional<Place> covered = isOnScreen ? Cover() : std::nullopt;
    DropHidden(covered ? std::optional(Place{covered->call - frame.calls.size(), covered->quad})
                       : std::nullopt);
    if (covered) cover = Cover();
  }
  for (Batch& batch : std::span(batches).first(batchCount)) {
    // The first quad drawn into a layer just cleared lands on nought, where blending leaves its own colour:
    // drawn unblended, it leaves the same, and spares the renderer more than a millisecond for a veil over
    // most of the screen. Of several quads in one call, the others may land on it.
    const bool isOnBareLayer = isLayerBare && batch.indices.size() == 6;
    if (!batch.indices.empty()) isLayerBare = false;
    Submit({.kind = Call::Kind::Geometry,
            .texture = batch.texture,
            .scaleMode = batch.scaleMode,
            .blend = batch.isOpaque || isOnBareLayer ? SDL_BLENDMODE_NONE
                                                     : Device::BlendMode(Device::Blend::Over)},
           batch.vertices, batch.indices);
    batch.quads.clear();
    batch.shapes.clear();
    batch.isOccluder.clear();
    batch.vertices.clear();
    batch.indices.clear();
  }
  batchCount = 0;
  batchAtlas = nullptr;
}

// Quads that overlap keep their order through the batches: a quad covers another only from a later batch, or
// from later in the same one.
void Painter::DropHidden(std::optional<Place> covering) {
  constexpr size_t mostPieces = 32;  // past which a quad is drawn rather than looked at further
  const std::span<Batch> pending = std::span(batches).first(batchCount);
  for (size_t b = 0; b < pending.size(); ++b) {
    Batch& batch = pending[b];
    std::vector<int> kept;
    for (size_t q = 0; q < batch.quads.size(); ++q) {
      std::vector<Polygon> pieces{Polygon(batch.shapes[q].begin(), batch.shapes[q].end())};
      for (size_t o = b; o < pending.size() && !pieces.empty() && pieces.size() <= mostPieces; ++o) {
        const Batch& over = pending[o];
        if (!Overlap(over.bounds, batch.quads[q])) continue;
        for (size_t k = o == b ? q + 1 : 0; k < over.quads.size() && !pieces.empty(); ++k) {
          if (covering && Place{b, q} < *covering && Place{o, k} >= *covering) break;
          if (over.isOccluder[k] && Overlap(over.quads[k], batch.quads[q]))
            pieces = Uncovered(std::move(pieces), over.shapes[k]);
        }
      }
      if (pieces.empty()) continue;
      kept.insert(kept.end(), batch.indices.begin() + 6 * q, batch.indices.begin() + 6 * q + 6);
    }
    batch.indices = std::move(kept);
  }
}

// From the last quad backwards, the first place after which the quads that hide what is beneath them cover
// the whole screen between them: a background, or the two halves of a curtain. Quads keep their order through
// the batches where they overlap, and so those that lie before that place are hidden.
std::optional<Painter::Place> Painter::Cover() const {
  constexpr size_t mostPieces = 32;  // past which the screen is taken as not covered
  const Vec2 low = viewport.min, high = viewport.max;
  std::vector<Polygon> left{Polygon{low, {high.x, low.y}, high, {low.x, high.y}}};
  for (size_t b = batchCount; b-- > 0;) {
    const Batch& batch = batches[b];
    for (size_t k = batch.indices.size() / 6; k-- > 0;) {
      const size_t quad = size_t(batch.indices[6 * k]) / 4;
      if (!batch.isOccluder[quad]) continue;
      left = Uncovered(std::move(left), batch.shapes[quad]);
      if (left.empty()) return Place{frame.calls.size() + b, k};
      if (left.size() > mostPieces) return std::nullopt;
    }
  }
  return std::nullopt;
}

bool Painter::Batch::Covers(const Rect& area) const {
  return Overlap(bounds, area) &&
         std::ranges::any_of(quads, [&](const Rect& quad) { return Overlap(quad, area); });
}

void Painter::UseBlend(SDL_Texture* texture, bool isOpaque) const {
  const SDL_BlendMode mode = isOpaque ? SDL_BLENDMODE_NONE : Device::BlendMode(Device::Blend::Over);
  texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(device->Native(), mode);
}

void Painter::UseSampler(SDL_Texture* texture, SDL_ScaleMode mode) const {
  SDL_ScaleMode current = mode;
  if (!texture || SDL_GetTextureScaleMode(texture, &current) != 0 || current == mode) return;
  // The device changes a texture's sampler at once, also for what it holds queued.
  SDL_RenderFlush(device->Native());
  SDL_SetTextureScaleMode(texture, mode);
}

Painter::Batch& Painter::BatchFor(SDL_Texture* texture, SDL_ScaleMode scaleMode, bool isOpaque,
                                  const Rect& area) {
  // How far back a quad looks for its texture: enough for a room's furniture between two of its people.
  constexpr size_t lookBack = 32;
  for (size_t i = batchCount; i > 0 && batchCount - i < lookBack; --i) {
    Batch& batch = batches[i - 1];
    if (batch.texture == texture && batch.scaleMode == scaleMode && batch.isOpaque == isOpaque) return batch;
    if (batch.Covers(area)) break;
  }
  if (batchCount == batches.size()) batches.emplace_back();
  Batch& batch = batches[batchCount++];
  batch.texture = texture;
  batch.scaleMode = scaleMode;
  batch.isOpaque = isOpaque;
  batch.bounds = area;
  return batch;
}

void Painter::Use(const Brush& brush, const Mat4& newWorldToScreen) {
  worldToScreen = newWorldToScreen;
  toScreen = worldToScreen * brush.toWorld;
  alpha = brush.alpha;
  grey = brush.grey;
  isWorld = brush.space == Brush::Space::World;
  SetClip(brush.clip ? Intersection(*brush.clip, viewport) : viewport);
}

float Painter::Scale() const {
  return std::max(glm::length(Vec2(toScreen[0])), glm::length(Vec2(toScreen[1])));
}

Corners Painter::OnScreen(Corners corners) const {
  for (Vec2& corner : corners) corner = ToScreen(corner);
  return corners;
}

void Painter::DrawQuad(const Sprite* sprite, const Corners& corners, const std::array<Color, 4>& colors,
                       Look look, const Rect& part) {
  const Corners screen = OnScreen(corners);
  if (!sprite) {
    return Emit(device->Glyphs().Native(), screen, device->Glyphs().WhiteUv(), colors, look,
                IsOpaque(colors, look));
  }
  const Vec2 pixels(glm::distance(screen[0], screen[3]), glm::distance(screen[0], screen[1]));
  const Vec2 density = pixels / glm::max(part.Size() * sprite->rect.Size(), 1e-3f);
  EmitSprite(*sprite, ShrinkLevel(std::max(density.x, density.y)), screen, part, colors, look);
}

void Painter::EmitSprite(const Sprite& sprite, int level, const Corners& screen, const Rect& part,
                         const std::array<Color, 4>& colors, Look look) {
  if (!sprite.texture || !Overlap(Enclosing(screen), clip)) return;
  const auto uvAt = [&](Vec2 at) { return PointIn(sprite.rect, {at.x, 1 - at.y}) / sprite.texture->Size(); };
  if (colors[0].a * alpha <= 0 && colors[2].a * alpha <= 0) return;
  // Effects mix sprites of every size. A sharper copy than needed costs them less than a draw call each.
  if (isWorld && batchAtlas == sprite.texture.get()) level = std::min(level, batchLevel);
  // The world's sprites share sheets, so that a run of people and furniture goes in one call.
  const Device::Placement placed =
      device->Uploaded(*sprite.texture, level, grey || look == Look::Grey, isWorld, sprite.rect);
  isLeftOut |= !placed.texture;
  if (placed.texture) {
    // Without blending where every texel sampled is opaque: filtering reaches a texel past the part, and a
    // shrunk copy's texels mix in their neighbours. The world's sheets hold each page at the size drawn with
    // its edge repeated round it, which filtering reads as it would the page's own edge.
    const Vec2 from = uvAt(part.min) * sprite.texture->Size(), to = uvAt(part.max) * sprite.texture->Size();
    const bool isOpaque =
        IsOpaque(colors, look) &&
        device->IsOpaque(*sprite.texture,
                         Reached(sprite.texture->Size(), {glm::min(from, to), glm::max(from, to)}, level), 0);
    // A tile hides what is beneath it where every texel that it samples is opaque, whatever its size.
    isOccluderEmitted = isOccluding && isOpaque;
    const auto onSheet = [&](Vec2 at) { return PointIn(placed.uv, uvAt(at)); };
    Emit(placed.texture, screen, {onSheet(part.min), onSheet(part.max)}, colors, look, isOpaque,
         isWorld ? nullptr : sprite.texture);
    batchAtlas = sprite.texture.get();
    batchLevel = level;
  }
}

void Painter::DrawRect(const Sprite* sprite, const Rect& rect, Color color, Look look, const Rect& part) {
  DrawQuad(sprite, CornersOf(rect), {color, color, color, color}, look, part);
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& rect, float pixel, Color color, Look look) {
  const Insets& border = sprite.border;
  const Vec2 room = rect.Size() / glm::max(border.Size() * pixel, Vec2(1e-6f));
  const float shrink = pixel * std::min({1.f, room.x, room.y});
  if (shrink <= 0) return;

  const auto xs = SliceEdges(rect.min.x, rect.max.x, border.left, border.right, shrink);
  const auto ys = SliceEdges(rect.min.y, rect.max.y, border.bottom, border.top, shrink);
  const auto us = SliceEdges(0, 1, border.left, border.right, 1 / sprite.rect.Size().x);
  const auto vs = SliceEdges(0, 1, border.bottom, border.top, 1 / sprite.rect.Size().y);
  // One level for all the slices, or their edges would not meet.
  const int level = ShrinkLevel(shrink * Scale());
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (xs[x] >= xs[x + 1] || ys[y] >= ys[y + 1]) continue;
      const Corners screen = OnScreen(CornersOf({{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}}));
      EmitSprite(sprite, level, screen, {{us[x], vs[y]}, {us[x + 1], vs[y + 1]}},
                 {color, color, color, color}, look);
    }
  }
}

void Painter::DrawTiled(const Sprite& sprite, const Rect& rect, float pixel, Color color, Look look) {
  const Vec2 tile = glm::max(sprite.rect.Size() * pixel, rect.Size() / float(maxTiles));
  // The ground and the floors: what lies beneath an opaque one need not be drawn. A grey one is as opaque.
  isOccluding = isWorld;
  // Half a texel in from the edges, or the atlas's padding would show as seams.
  const Vec2 margin = 0.5f / sprite.rect.Size();
  for (float y = rect.min.y; y < rect.max.y; y += tile.y) {
    for (float x = rect.min.x; x < rect.max.x; x += tile.x) {
      const Rect place{{x, y}, glm::min(Vec2(x, y) + tile, rect.max)};
      DrawRect(&sprite, place, color, look, {margin, glm::min(place.Size() / tile, 1.f - margin)});
    }
  }
  isOccluding = false;
}

void Painter::DrawText(std::span<const Letter> letters, const Ink& ink) {
  // All outlines go first, so that none covers a neighbour's face.
  for (const bool isOutline : {true, false}) {
    if (isOutline && ink.outline <= 0) continue;
    for (const Letter& letter : letters) {
      if (!letter.IsVisible()) continue;
      Color color = isOutline ? ink.outlineColor : letter.color.value_or(ink.color);
      color.a *= letter.alpha * (isOutline || letter.color ? ink.color.a : 1);
      const float spread = (isOutline ? ink.outline / letter.size : 0) + (letter.bold ? boldSpread : 0);
      DrawLetter(letter, color, spread, ink.resizing);
    }
  }
}

void Painter::DrawLetter(const Letter& letter, Color color, float spread, bool resizing) {
  // The screen's view of the em square, read from corners that code may have moved.
  const Rect& bounds = letter.glyph.bounds;
  const Vec2 corner = ToScreen(letter.corners[Letter::BottomLeft]);
  const Vec2 right = (ToScreen(letter.corners[Letter::BottomRight]) - corner) / bounds.Size().x;
  const Vec2 up = (ToScreen(letter.corners[Letter::TopLeft]) - corner) / bounds.Size().y;
  Vec2 pen = corner - right * bounds.min.x - up * bounds.min.y;

  const float wanted = letter.size * Scale();
  if (wanted < 1 || !Overlap({pen - 2 * wanted, pen + 2 * wanted}, clip)) return;
  const float size =
      std::min(resizing ? std::exp2(std::ceil(std::log2(wanted))) : RoundTo(wanted, 0.25f), maxGlyphSize);

  GlyphAtlas& atlas = device->Glyphs();
  const float spreadPixels = RoundTo(spread * size, 0.125f);
  const GlyphAtlas::Entry* entry = atlas.Find(letter.glyph, size, spreadPixels);
  if (!entry) {
    Flush();
    Release();
    atlas.MakeRoom();
    entry = atlas.Find(letter.glyph, size, spreadPixels);
    if (!entry) return;
  }

  // Upright text at its raster's own size is put on whole pixels, which keeps it sharp.
  const bool sharp = glm::distance(right, Vec2(size, 0)) < 0.2f && glm::distance(up, Vec2(0, size)) < 0.2f;
  if (sharp) pen = glm::round(pen);
  Corners screen = CornersOf(entry->pixels);
  for (Vec2& point : screen) point = pen + (sharp ? point : (right * point.x + up * point.y) / size);
  Emit(atlas.Native(), screen, entry->uv, {color, color, color, color}, Look::Normal, false);
}

void Painter::Emit(SDL_Texture* texture, const Corners& screen, const Rect& uv,
                   const std::array<Color, 4>& colors, Look look, bool isOpaque,
                   const std::shared_ptr<const Texture>& source) {
  if (colors[0].a * alpha <= 0 && colors[2].a * alpha <= 0) return;
  // A pixel round the quad, so that quads which only touch keep their order too.
  const Rect enclosing = Enclosing(screen);
  const Rect area{enclosing.min - 1.f, enclosing.max + 1.f};
  Corners positions = screen;
  for (Vec2& position : positions) position.y = viewport.max.y - position.y;
  const Corners uvs = CornersOf(uv);
  // A plain quad takes the colour of one point amid white texels: the device draws the same colour without
  // sampling, for a fraction of the work.
  if (texture == device->Glyphs().Native() && uv == device->Glyphs().WhiteUv()) texture = nullptr;
  Corners texels = uvs;
  glm::ivec2 size(0);
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  for (Vec2& texel : texels) texel *= Vec2(size);
  const bool isNearest = !texture || IsOneToOne(positions, texels);
  const Rect shown = Intersection(enclosing, clip);
  // Upright quads only, which their corners' positions map onto the copy; and not a few texels stretched,
  // which are sampled from the processor's cache for less than a copy's screenful.
  const Vec2 texelSpan = glm::abs(texels[2] - texels[0]), pixelSpan = glm::abs(screen[2] - screen[0]);
  if (source && !isInLayer && CornersOf({screen[0], screen[2]}) == screen &&
      texelSpan.x * texelSpan.y >= keptDensity * pixelSpan.x * pixelSpan.y &&
      (shown.max.x - shown.min.x) * (shown.max.y - shown.min.y) >=
          keptShare * viewport.Size().x * viewport.Size().y) {
    Kept wanted{.source = source,
                .texture = texture,
                .scaleMode = isNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear,
                .clip = clip,
                .target = target,
                .size = viewport.Size()};
    for (size_t i = 0; i < screen.size(); ++i)
      wanted.corners[i] = {
          {positions[i].x, positions[i].y}, Premultiplied(colors[i], look), {uvs[i].x, uvs[i].y}};
    if (SDL_Texture* copy = KeptCopy(std::move(wanted))) {
      // The same pixels, each taking the copy's texel at its place: the quad cut to the clip's whole pixels,
      // for the device takes no texel outside its texture.
      const SDL_Rect pixels = ToNative(clip);
      const Rect clipped{{float(pixels.x), viewport.max.y - float(pixels.y + pixels.h)},
                         {float(pixels.x + pixels.w), viewport.max.y - float(pixels.y)}};
      const Rect cut =
          Intersection({glm::min(screen[0], screen[2]), glm::max(screen[0], screen[2])}, clipped);
      if (cut.min.x >= cut.max.x || cut.min.y >= cut.max.y) return;
      const auto onCopy = [&](Vec2 at) { return Vec2(at.x, viewport.max.y - at.y) / viewport.Size(); };
      const Color white{1, 1, 1, 1};
      const float faded = std::exchange(alpha, 1.f);
      const bool wasGrey = std::exchange(grey, false);
      Emit(copy, CornersOf(cut), {onCopy(cut.min), onCopy(cut.max)}, {white, white, white, white},
           Look::Normal, isOpaque);
      alpha = faded;
      grey = wasGrey;
      return;
    }
  }
  Batch& batch = BatchFor(texture, isNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear, isOpaque, area);
  batch.bounds = {glm::min(batch.bounds.min, area.min), glm::max(batch.bounds.max, area.max)};
  batch.quads.push_back(area);
  batch.shapes.push_back(screen);
  const Vec2 covered = glm::max(shown.max - shown.min, Vec2(0));
  batch.isOccluder.push_back(
      std::exchange(isOccluderEmitted, false) ||
      (isOpaque && covered.x * covered.y >= occluderShare * viewport.Size().x * viewport.Size().y));
  hasOccluders |= batch.isOccluder.back();

  for (const int corner : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(int(batch.vertices.size()) + corner);
  // Most quads are of one colour.
  const bool isPlain = colors[1] == colors[0] && colors[2] == colors[0] && colors[3] == colors[0];
  const SDL_Color plain = Premultiplied(colors[0], look);
  for (size_t i = 0; i < screen.size(); ++i) {
    batch.vertices.push_back({{positions[i].x, positions[i].y},
                              isPlain ? plain : Premultiplied(colors[i], look),
                              {uvs[i].x, uvs[i].y}});
  }
  drawnArea = {glm::min(drawnArea.min, enclosing.min), glm::max(drawnArea.max, enclosing.max)};
}

bool Painter::IsOpaque(const std::array<Color, 4>& colors, Look look) const {
  return look != Look::Additive && alpha >= 1 &&
         std::ranges::all_of(colors, [](const Color& color) { return color.a >= 1; });
}

SDL_Color Painter::Premultiplied(Color color, Look look) const {
  Vec3 rgb(color.r, color.g, color.b);
  if (grey || look == Look::Grey) rgb = Vec3(glm::dot(rgb, Vec3(0.3f, 0.59f, 0.11f)));
  const float opacity = std::clamp(color.a, 0.f, 1.f) * alpha;
  // Light that hides nothing of what is beneath adds to it.
  const Vec4 bytes = Vec4(glm::clamp(rgb, 0.f, 1.f), look == Look::Additive ? 0 : 1) * opacity * 255.f + 0.5f;
  return {uint8_t(bytes.r), uint8_t(bytes.g), uint8_t(bytes.b), uint8_t(bytes.a)};
}

SDL_Rect Painter::ToNative(const Rect& screen) const {
  const glm::ivec2 min(glm::floor(screen.min));
  const glm::ivec2 max(glm::ceil(screen.max));
  return {min.x, int(viewport.max.y) - max.y, std::max(max.x - min.x, 0), std::max(max.y - min.y, 0)};
}

void Painter::SetClip(const Rect& screen) {
  if (screen == clip) return;
  Flush();
  clip = screen;
  nativeClip = ToNative(clip);
}

void Painter::SetTarget(SDL_Texture* newTarget) {
  Flush();
  target = newTarget;
  nativeClip.reset();
  clip = viewport;
}

void Painter::StartLayer(Device::Layer layer) {
  SetTarget(device->LayerTexture(layer));
  Fill({0, 0, 0, 0});
  (layer == Device::Layer::Mask ? maskCleared : contentCleared) = frame.calls.size() - 1;
  isLayerBare = true;
}

void Painter::Fill(Color color) {
  const glm::ivec4 bytes(glm::clamp(Vec4(color.r, color.g, color.b, color.a), 0.f, 1.f) * 255.f + 0.5f);
  Submit({.kind = Call::Kind::Clear,
          .color = {uint8_t(bytes.r), uint8_t(bytes.g), uint8_t(bytes.b), uint8_t(bytes.a)}},
         {}, {});
}

void Painter::BeginMasked() {
  Flush();
  isInLayer = true;
  finalTarget = target;
  isStartingLayer = true;
  StartLayer(Device::Layer::Content);
  isStartingLayer = false;
  drawnArea = {viewport.max, viewport.min};
}

void Painter::BeginMask() {
  maskedArea = Intersection(drawnArea, viewport);
  drawnArea = {viewport.max, viewport.min};
  StartLayer(Device::Layer::Mask);
}

SDL_Rect Painter::Uncleared(size_t clearing, SDL_Rect read) const {
  if (clearing + 1 >= frame.calls.size()) return read;
  const Call& first = frame.calls[clearing + 1];
  if (first.kind != Call::Kind::Geometry || first.blend != SDL_BLENDMODE_NONE || first.indexCount < 6 ||
      first.target != frame.calls[clearing].target)
    return read;
  const auto corner = [&](size_t k) -> const SDL_Vertex& {
    return frame.vertices[first.firstVertex + size_t(frame.indices[first.firstIndex + k])];
  };
  std::optional<SDL_Rect> written = WholePixelsWithin(corner(0), corner(1), corner(2), corner(5));
  if (!written || (first.clip && !SDL_IntersectRect(&*written, &*first.clip, &*written))) return read;
  // What is left round what the quad writes, where that is one strip or none.
  const int left = read.x, top = read.y, right = read.x + read.w, bottom = read.y + read.h;
  const int writtenRight = written->x + written->w, writtenBottom = written->y + written->h;
  const bool isAcross = written->x <= left && writtenRight >= right;
  const bool isDown = written->y <= top && writtenBottom >= bottom;
  if (isAcross && isDown) return {};
  if (isAcross && written->y <= top) {
    const int from = std::max(top, writtenBottom);
    return {left, from, read.w, bottom - from};
  }
  if (isAcross && writtenBottom >= bottom) return {left, top, read.w, std::min(bottom, written->y) - top};
  if (isDown && written->x <= left) {
    const int from = std::max(left, writtenRight);
    return {from, top, right - from, read.h};
  }
  if (isDown && writtenRight >= right) return {left, top, std::min(right, written->x) - left, read.h};
  return read;
}

void Painter::EndMasked(Masking masking) {
  // Where no mask was drawn, what is kept inside is nothing and what is kept outside is all: only there does
  // the mask need copying, and what is kept inside needs no more.
  const Rect cut = Intersection(maskedArea, Intersection(drawnArea, viewport));
  const auto copy = [&](SDL_Texture* from, SDL_Texture* to, Device::Blend blend, const Rect& part) {
    SetTarget(to);
    if (part.min.x >= part.max.x || part.min.y >= part.max.y) return;
    Submit({.kind = Call::Kind::Copy,
            .texture = from,
            .blend = Device::BlendMode(blend),
            .part = ToNative(part)},
           {}, {});
  };
  // The mask is read only where both were drawn, and the content only where it is copied from: the layers
  // need be clear only there, which their clearings are told while they are still held back. One drawn
  // already, as the calls are when a picture changes within the frame, cleared its layer whole.
  const auto read = [&](size_t clearing, const Rect& part) {
    if (clearing < frame.calls.size() && Place{clearing, 0} >= held)
      frame.calls[clearing].read = Uncleared(clearing, ToNative(part));
  };
  read(maskCleared, cut);
  read(contentCleared, masking == Masking::Inside ? cut : maskedArea);
  SDL_Texture* content = device->LayerTexture(Device::Layer::Content);
  copy(device->LayerTexture(Device::Layer::Mask), content,
       masking == Masking::Inside ? Device::Blend::KeepInside : Device::Blend::KeepOutside, cut);
  copy(content, finalTarget, Device::Blend::Over, masking == Masking::Inside ? cut : maskedArea);
  isInLayer = false;
  isLayerBare = false;
}

}  // namespace engine
