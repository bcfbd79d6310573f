#pragma once

#include <utility>

#include "engine/base/Random.h"

namespace Match3::IEnumerableExtensions {

// `draw(n)` gives an integer from 0 up to but not including n.
template <class List, class Draw>
void ShuffleWith(List& list, Draw draw) {
  for (int n = static_cast<int>(list.size()); n > 1; --n) std::swap(list[draw(n)], list[n - 1]);
}

template <class List>
void Shuffle(List& list) {
  ShuffleWith(list, [](int n) { return engine::Random::Range(0, n); });
}

// Equal seeds give equal orders.
template <class List>
void Shuffle(List& list, int seed) {
  engine::RandomSource source(seed);
  ShuffleWith(list, [&](int n) { return source.Range(0, n); });
}

}  // namespace Match3::IEnumerableExtensions
