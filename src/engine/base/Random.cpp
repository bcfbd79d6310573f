/*
 * Draws numbers from two separate streams, the shared one that starts from a random seed and the
 * cosmetic one that starts from a fixed seed, until Seed sets both.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {

RandomSource& Shared() {
  static RandomSource source(std::random_device{}());
  return source;
}

}  // namespace

int RandomSource::Range(int min, int max) {
  const std::int64_t span = std::int64_t{max} - min;
  if (span == 0) return min;
  // Scales a 32-bit draw to 0 up to span - 1: a draw of 2^31 with span 6 gives 3. Equal bounds
  // return earlier and use up no draw.
  const auto offset =
      static_cast<std::int64_t>(generator() * static_cast<std::uint64_t>(std::abs(span)) >> 32);
  return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float RandomSource::Range(float min, float max) {
  // Keeps 24 bits, which a float holds exactly; dividing by the largest of them lets max itself
  // come up.
  return std::lerp(min, max, static_cast<float>(generator() >> 8) / 0xffffff);
}

void Random::Seed(std::uint32_t seed) {
  Shared() = RandomSource(seed);
  // The inverted seed keeps the two streams from being the same sequence.
  Cosmetic() = RandomSource(~seed);
}

int Random::Range(int min, int max) { return Shared().Range(min, max); }

float Random::Range(float min, float max) { return Shared().Range(min, max); }

RandomSource& Random::Cosmetic() {
  static RandomSource source;
  return source;
}

}  // namespace engine
