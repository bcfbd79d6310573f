#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declares an enum class that knows its names:  ENGINE_ENUM(ScoreType, Invalid, Coin = 1, Star = 2);
// A value is a decimal literal or an earlier name. Inside a class use ENGINE_NESTED_ENUM.
#define ENGINE_ENUM(Type, ...) ENGINE_ENUM_(inline, Type, __VA_ARGS__)
#define ENGINE_NESTED_ENUM(Type, ...) ENGINE_ENUM_(friend, Type, __VA_ARGS__)
#define ENGINE_ENUM_(linkage, Type, ...)                                   \
  enum class Type : int { __VA_ARGS__ };                                   \
  [[maybe_unused]] linkage const ::engine::EnumTable& DescribeEnum(Type) { \
    static const ::engine::EnumTable table(#__VA_ARGS__);                  \
    return table;                                                          \
  }                                                                        \
  static_assert(true)

namespace engine {

class EnumTable {
 public:
  struct Entry {
    std::string_view name;
    int value;
  };

  explicit EnumTable(std::string_view declaration);

  const Entry* Find(int value) const;
  // Case and hyphens do not count, so content may write "top-left" for TopLeft.
  const Entry* Find(std::string_view name) const;

  std::vector<Entry> entries;
};

template <class T>
concept NamedEnum = requires(T value) { DescribeEnum(value); };

// The number itself for a value without a name.
template <NamedEnum T>
std::string EnumName(T value) {
  const auto* entry = DescribeEnum(value).Find(static_cast<int>(value));
  return entry ? std::string(entry->name) : std::to_string(static_cast<int>(value));
}

template <NamedEnum T>
std::optional<T> ParseEnum(std::string_view name) {
  const auto* entry = DescribeEnum(T{}).Find(name);
  return entry ? std::optional(static_cast<T>(entry->value)) : std::nullopt;
}

template <NamedEnum T>
bool IsDefined(T value) {
  return DescribeEnum(value).Find(static_cast<int>(value)) != nullptr;
}

// In declaration order.
template <NamedEnum T>
std::vector<T> EnumValues() {
  std::vector<T> values;
  for (const auto& entry : DescribeEnum(T{}).entries) values.push_back(static_cast<T>(entry.value));
  return values;
}

}  // namespace engine
