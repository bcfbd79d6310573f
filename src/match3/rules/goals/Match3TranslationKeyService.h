#pragma once

#include "match3/model/Vocabulary.h"

// The translation keys of the goals' names.
namespace Match3::Match3TranslationKeyService {

inline std::string GetSingularTargetKey(TargetType type) {
  return "match3.target.singular." + engine::EnumName(type);
}

inline std::string GetPluralTargetKey(TargetType type) {
  return "match3.target.plural." + engine::EnumName(type);
}

}  // namespace Match3::Match3TranslationKeyService
