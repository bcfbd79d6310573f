#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seedable generator whose draws are the same with every compiler and library.
class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 1) : generator(seed) {}

  // min up to but not including max. Equal bounds give min; reversed ones give max + 1 to min.
  int Range(int min, int max);
  // min to max, both included.
  float Range(float min, float max);
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937 generator;
};

// The game's shared source.
class Random {
 public:
  static void Seed(std::uint32_t seed);
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float Value() { return Range(0.f, 1.f); }

  // For what only decorates, so that drawing or not drawing never changes play.
  static RandomSource& Cosmetic();
};

}  // namespace engine
