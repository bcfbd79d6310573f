#pragma once

#include <string_view>

namespace engine {

struct TypeInfo {
  std::string_view fullName;  // "Match3::LevelManager"
  std::string_view name;      // "LevelManager"
};

// Identifies a type by address. Unlike typeid it works on a forward declaration.
using TypeId = const TypeInfo*;

namespace detail {

template <class T>
constexpr TypeInfo DescribeType() {
  std::string_view text = __PRETTY_FUNCTION__;
  text.remove_prefix(text.find("T = ") + 4);
  text = text.substr(0, text.find_first_of(";]"));
  const auto scope = text.rfind("::", text.find('<'));
  return {text, scope == text.npos ? text : text.substr(scope + 2)};
}

template <class T>
inline constexpr TypeInfo typeInfo = DescribeType<T>();

}  // namespace detail

template <class T>
constexpr TypeId TypeOf() {
  return &detail::typeInfo<T>;
}

template <class T>
constexpr std::string_view TypeName() {
  return TypeOf<T>()->name;
}

}  // namespace engine

#define ENGINE_JOIN_(a, b) a##b
#define ENGINE_JOIN(a, b) ENGINE_JOIN_(a, b)
