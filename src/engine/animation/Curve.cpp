/*
 * Computes easing, keyed curves and splines, and converts curves to and from text. A curve's keys
 * stay sorted with no two at one time, which AddKey ensures and both the slopes and the evaluation
 * rely on. Splines are cubic segments between points, whose distances are measured along short
 * chords.
 */
#include "engine/animation/Curve.h"

#include <array>
#include <numbers>

#include "engine/base/Text.h"

namespace engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1. The stiffness is the span squared, so the first reaches
// exactly 1 at t = 1 / 2.75, where the second also gives 0.25 + 0.75.
float BounceOut(float t) {
  constexpr float stiffness = 7.5625f, span = 2.75f;
  const auto arc = [&](float centre, float floor) {
    return stiffness * (t - centre / span) * (t - centre / span) + floor;
  };
  if (t < 1 / span) return arc(0, 0);
  if (t < 2 / span) return arc(1.5f, 0.75f);
  return t < 2.5f / span ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

// The "in" form of each family, in the order of Ease. The other two forms are mirrored from it.
constexpr float (*families[])(float) = {
    [](float t) { return 1 - std::cos(t * pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return -std::exp2(10 * (t - 1)) * std::sin((t - 1.075f) * 2 * pi / 0.3f); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return 1 - BounceOut(1 - t); },
};

// Multiplied by the number of points: three points make 96 chords over two segments. Length and
// Advance divide the spline alike, so their distances agree.
constexpr int stepsPerSegment = 32;

}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are pinned because some families miss them: the exponential one gives 1/1024 at 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease <= Ease::Linear) return t;
  if (ease >= Ease::Step) return 0;
  // After the linear ease the values run in threes: in, out, both. A value of 5 gives family 1 and
  // form 1, the quadratic out, which is 1 - 0.75 * 0.75 = 0.4375 at t = 0.25. Reordering the
  // enumeration or the table breaks this.
  const auto [family, form] = std::div(static_cast<int>(ease) - 1, 3);
  const auto in = families[family];
  if (form == 0) return in(t);
  if (form == 1) return 1 - in(1 - t);
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

Curve::Curve(std::initializer_list<Vec2> smoothKeys) {
  for (const Vec2 key : smoothKeys) AddKey(key.x, key.y);
}

void Curve::AddKey(Key key) {
  const auto at = std::ranges::lower_bound(keys, key.time, {}, &Key::time);
  // The first key at a given time stays and later ones are dropped; two at one time would make a
  // slope divide by zero.
  if (at != keys.end() && at->time == key.time) return;
  const int index = static_cast<int>(at - keys.begin());
  keys.insert(at, key);
  // The neighbours are redone as well, since their slopes depend on the new key.
  for (int near = std::max(index - 1, 0); near <= std::min(index + 1, KeyCount() - 1); ++near) Smooth(near);
}

void Curve::Smooth(int index) {
  if (!keys[index].isSmooth || KeyCount() < 2) return;
  // The slope is the mean of the segments on both sides. For keys (0, 0), (1, 2) and (3, 2) the
  // middle one gets (2 + 0) / 2 = 1. At either end the clamp picks the same segment twice, which
  // gives that segment's own slope.
  const auto slopeFrom = [&](int first) {
    first = std::clamp(first, 0, KeyCount() - 2);
    return (keys[first + 1].value - keys[first].value) / (keys[first + 1].time - keys[first].time);
  };
  keys[index].inSlope = keys[index].outSlope = (slopeFrom(index - 1) + slopeFrom(index)) / 2;
}

float Curve::Evaluate(float time) const {
  if (keys.size() < 2) return keys.empty() ? 0 : keys[0].value;
  const float start = keys.front().time;
  const float span = keys.back().time - start;
  // Wrapping applies only outside the keys; a time within them is used as it is.
  const Wrap wrap = time < start ? before : time > start + span ? after : Wrap::Clamp;
  if (wrap == Wrap::Loop) time = start + glm::mod(time - start, span);
  // With keys from 0 to 2, time 2.5 becomes 2 - |2.5 - 2| = 1.5, on the way back. The modulo is
  // never negative for a positive span, so times before the start fold in as well.
  if (wrap == Wrap::PingPong) time = start + span - std::abs(glm::mod(time - start, 2 * span) - span);

  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Key& last = next[-1];
  const float width = next->time - last.time;
  const float t = (time - last.time) / width;
  const float u = 1 - t;
  // A cubic through both values with the given slopes, which are per unit of time and so are
  // scaled by the width. From 0 to 1 over a width of 1 with both slopes 1, t = 0.25 gives 0.15625
  // + 0.09375 = 0.25, a straight line.
  return Lerp(last.value, next->value, t * t * (3 - 2 * t)) +
         width * t * u * (u * last.outSlope - t * next->inSlope);
}

void Codec<Curve>::Read(Curve& curve, const Json& tree, Reader& reader) {
  // A pool builds many copies of one template, each reading the same curve again: the last one read whole
  // from plain numbers is kept, with its text.
  thread_local std::string lastText;
  thread_local Curve lastCurve;
  std::string text = reader.ReadText(tree);
  if (!text.empty() && text == lastText) {
    curve = lastCurve;
    return;
  }
  curve = {};
  bool isPlain = true;
  for (const std::string_view word : Split(text)) {
    // A wrap's name is the only word without a colon.
    const auto wrap = word.find(':') == word.npos ? ParseEnum<Curve::Wrap>(word) : std::nullopt;
    if (wrap) {
      // One word sets the wrap on both sides, and if several are given the last one counts.
      curve.before = curve.after = *wrap;
      continue;
    }
    // The parts between colons, blank ones skipped, read without a list of their own: a clip has many keys.
    std::array<float, 4> parts{};
    std::size_t count = 0;
    for (std::size_t start = 0; start < word.size();) {
      const std::size_t end = std::min(word.find(':', start), word.size());
      if (const std::string_view part = Trim(word.substr(start, end - start)); !part.empty()) {
        // Read as the reader would read the number, which also tells what is wrong with one that is none.
        const std::optional<double> number = ParseNumber<double>(part);
        // Text that needed the reader's help is not kept, so reading it again goes through the
        // reader again.
        isPlain = isPlain && number;
        const float value = static_cast<float>(number ? *number : reader.ReadReal(part));
        // Surplus parts are counted but not stored, so the check below can refuse them without
        // writing past the array.
        if (count < parts.size()) parts[count] = value;
        ++count;
      }
      start = end + 1;
    }
    if (count < 2 || count > 4) {
      isPlain = false;
      reader.Fail(fmt::format("\"{}\" is not time:value", word));
    }
    if (count == 2) {
      curve.AddKey(parts[0], parts[1]);
    } else {
      // With three parts the last index is 2, so "1:2:0.5" uses 0.5 as the slope on both sides; a
      // fourth part gives the outgoing slope its own value.
      curve.AddKey({parts[0], parts[1], parts[2], parts[count - 1]});
    }
  }
  if (!isPlain) return;
  lastText = std::move(text);
  lastCurve = curve;
}

Json Codec<Curve>::Write(const Curve& curve, Writer&) {
  std::string text = EnumName(curve.after);
  for (int i = 0; i < curve.KeyCount(); ++i) {
    // Both slopes are written for every key, so reading takes them as given and does not derive
    // them from the neighbours.
    text += fmt::format(" {}:{}:{}:{}", curve[i].time, curve[i].value, curve[i].inSlope, curve[i].outSlope);
  }
  return text;
}

void Spline::Point::Fields(Archive& a) {
  a("position", position);
  a("in", in);
  a("out", out);
}

Vec3 Spline::PointAt(float t) const {
  if (points.size() < 2) return points.empty() ? Vec3(0) : points[0].position;
  // Each segment gets an equal share of t, whatever its length. With three points, t = 0.75 is
  // halfway along the second segment. At t = 1 the index is held at the last segment, whose end is
  // then returned.
  const float along = Clamp01(t) * static_cast<float>(points.size() - 1);
  const auto index = std::min(static_cast<std::size_t>(along), points.size() - 2);
  const Point& from = points[index];
  const Point& to = points[index + 1];
  t = along - static_cast<float>(index);
  const float u = 1 - t;
  // The handles are offsets from their point, not positions of their own.
  return u * u * u * from.position + 3 * u * u * t * (from.position + from.out) +
         3 * u * t * t * (to.position + to.in) + t * t * t * to.position;
}

// Chords cut the bends, so the result is at most the true length. No points or a single one give
// 0.
float Spline::Length() const {
  const float steps = static_cast<float>(stepsPerSegment * points.size());
  float length = 0;
  for (float i = 0; i < steps; ++i) length += glm::distance(PointAt(i / steps), PointAt((i + 1) / steps));
  return length;
}

// Gives the t that lies the distance further on, stopping at 1. Whole chords are used up first and
// the last one is divided in proportion; its length exceeds the positive distance left, so it is
// not zero. A distance of 0 or less returns t unchanged.
float Spline::Advance(float t, float distance) const {
  const float step = 1 / static_cast<float>(stepsPerSegment * std::max<std::size_t>(points.size(), 1));
  while (t < 1 && distance > 0) {
    const float next = std::min(t + step, 1.f);
    const float chord = glm::distance(PointAt(t), PointAt(next));
    if (chord > distance) return Lerp(t, next, distance / chord);
    distance -= chord;
    t = next;
  }
  return t;
}

}  // namespace engine
