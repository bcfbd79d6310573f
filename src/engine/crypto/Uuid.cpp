/*
 * Builds each id from two 64-bit draws of one shared generator, which seeds itself from the
 * system's random device on first use.
 */
#include "engine/crypto/Uuid.h"

namespace engine {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return generator;
}

}  // namespace

std::string Uuid::New() {
  const std::uint64_t high = Generator()();
  const std::uint64_t low = Generator()();
  // Shifting by 50 leaves 14 bits, so this group runs from 8000 to bfff.
  const std::uint64_t variant = 0x8000 | (low >> 50);
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                     variant, low & 0xffff'ffff'ffff);
}

void Uuid::Seed(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace engine
