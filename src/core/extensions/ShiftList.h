#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

// Rotated copies of a list. A shift by its whole length or more leaves it as it is.
namespace quimbrell {

template <class T>
std::vector<T> ShiftLeft(std::vector<T> list, int places) {
  if (places < 0) throw std::out_of_range("a list cannot be shifted by a negative number of places");
  if (places < std::ssize(list)) std::ranges::rotate(list, list.begin() + places);
  return list;
}

template <class T>
std::vector<T> ShiftRight(std::vector<T> list, int places) {
  const int count = static_cast<int>(list.size());
  return ShiftLeft(std::move(list), places > 0 && places < count ? count - places : places);
}

}  // namespace quimbrell
