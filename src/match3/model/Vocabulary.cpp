/*
 * Reads test groups by their exact names, and falls back to None for a player whose group is not
 * one.
 */
#include "match3/model/Vocabulary.h"

#include "backend/sdk/NimbManager.h"

namespace Match3 {

std::optional<TestGroup> TestGroupUtility::FromString(std::string_view text) {
  const std::optional<TestGroup> group = engine::ParseEnum<TestGroup>(text);
  // Naming the parsed group again refuses other spellings.
  return group && engine::EnumName(*group) == text ? group : std::nullopt;
}

TestGroup TestGroupUtility::GetActiveTestGroup(NimbCore::NimbManager& nimbManager) {
  return FromString(nimbManager.getTestGroup()).value_or(TestGroup::None);
}

}  // namespace Match3
