#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {
struct Sprite;
}

namespace quimbrell {

struct Language {
  void Fields(engine::Archive& a);

  int Id = 0;
  std::string Name;  // in the language itself
  std::string LanguageCode;
};

class LanguageCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  const Language* Find(std::string_view code) const;  // the first with that code, or null
  bool HasLanguageSupport(std::string_view code) const { return Find(code) != nullptr; }

  std::vector<Language> LanguageList;  // in display order
};

// Null for a language without an icon.
namespace LanguageExt {
std::shared_ptr<engine::Sprite> GetSmallIcon(const Language& language);
std::shared_ptr<engine::Sprite> GetBigIcon(const Language& language);
}  // namespace LanguageExt

}  // namespace quimbrell
