#pragma once

#include <fmt/ranges.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/base/Random.h"

// Picks and small algorithms over lists. Where there is nothing to pick, the answer is the element type's
// empty value. Weighted and prioritised elements may be records or any kind of pointer to them.
namespace quimbrell {

class IWeighted {
 public:
  virtual ~IWeighted() = default;
  virtual int GetWeight() const = 0;
};

class IPrioritised {
 public:
  virtual ~IPrioritised() = default;
  virtual int GetPriority() const = 0;
};

namespace detail {

template <class T>
const auto& Pointee(const T& element) {
  if constexpr (requires { *element; }) {
    return *element;
  } else {
    return element;
  }
}

}  // namespace detail

template <class List>
List::value_type GetRandomElement(const List& list) {
  if (list.empty()) return {};
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

// An element of weight 0 is never picked.
template <class T>
T GetWeightedRandom(const std::vector<T>& list) {
  std::int64_t total = 0;
  for (const T& element : list) total += detail::Pointee(element).GetWeight();
  if (total > std::numeric_limits<int>::max()) throw std::overflow_error("the weights add up to too much");

  int roll = engine::Random::Range(0, static_cast<int>(total));
  for (const T& element : list) {
    roll -= detail::Pointee(element).GetWeight();
    if (roll < 0) return element;
  }
  return {};
}

// All that pass the filter and share the highest priority. Priorities below -1 do not count.
template <class T>
std::vector<T> GetMostPrioritised(
    const std::vector<T>& list, const std::type_identity_t<std::function<bool(const T&)>>& filter = nullptr) {
  std::vector<T> best;
  int maxPriority = -1;
  for (const T& element : list) {
    if (filter && !filter(element)) continue;
    const int priority = detail::Pointee(element).GetPriority();
    if (priority < maxPriority) continue;
    if (priority > maxPriority) best.clear();
    maxPriority = priority;
    best.push_back(element);
  }
  return best;
}

// That many elements at random, in their order; all of them when there are too few.
template <class T>
std::vector<T> SelectSample(const std::vector<T>& list, int count) {
  if (count < 0) throw std::out_of_range("a sample cannot have a negative size");
  if (std::ssize(list) < count) return list;

  std::vector<T> sample;
  for (std::size_t i = 0; std::ssize(sample) < count; ++i) {
    const auto needed = static_cast<float>(count - sample.size());
    if (engine::Random::Value() <= needed / static_cast<float>(list.size() - i)) sample.push_back(list[i]);
  }
  return sample;
}

template <class List>
List::value_type PopAt(List& list, std::size_t index) {
  auto element = std::move(list.at(index));
  list.erase(list.begin() + index);
  return element;
}

// Runs the action on each element as it is read.
auto ForEachLazy(std::ranges::viewable_range auto&& sequence, auto action) {
  return std::views::transform(std::forward<decltype(sequence)>(sequence), [action](auto element) {
    action(element);
    return element;
  });
}

// Reads a lazy sequence to its end, for its side effects.
void RunLinq(std::ranges::range auto&& sequence) {
  std::ranges::for_each(sequence, [](const auto&) {});
}

auto TakeAllButLast(std::ranges::forward_range auto& sequence) {
  return std::views::take(sequence, std::max<std::ptrdiff_t>(std::ranges::distance(sequence) - 1, 0));
}

template <class T>
std::vector<T> Concat(std::vector<T> x, const std::vector<T>& y) {
  x.insert(x.end(), y.begin(), y.end());
  return x;
}

std::string ToDebugString(const std::ranges::range auto& list, std::string_view separator,
                          std::string_view begin, std::string_view end) {
  return fmt::format("{}{}{}", begin, fmt::join(list, separator), end);
}

}  // namespace quimbrell
