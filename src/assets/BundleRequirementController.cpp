/*
 * Decides whether a requirement is met at this moment. Level and episode are thresholds read from
 * the player's data, while a font requirement is matched against the hash of the bundle that the
 * active language uses. IsReady reports on the same data manager that the thresholds read.
 */
#include "assets/BundleRequirementController.h"

#include "core/localization/LocalizationManager.h"
#include "core/localization/languages/FontHelper.h"
#include "data/sections/PlayerSections.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "engine/crypto/Utf8.h"

namespace quimbrell {

bool BundleRequirementController::IsReady() const { return dataManager->IsReady(); }

bool BundleRequirementController::CheckRequirement(const Requirement& requirement) const {
  switch (requirement.Type) {
    case RequirementType::Level:
      return dataManager->GetData<NimbCommonData>()->Level >= requirement.Value;
    // When the active language has no font config, no font requirement holds.
    case RequirementType::FontFamily: {
      const FontConfig* font = FontHelper::GetConfig(LocalizationManager::GetActiveLanguageCode());
      return font && requirement.SubType == FontFamilyHash(font->BundleName);
    }
    case RequirementType::Episode:
      return dataManager->GetData<NimbEpisodicQuestsData>()->ActiveEpisodeNo >= requirement.Value;
    // A type without a case here counts as unmet, except AlwaysTrue.
    default:
      return requirement.Type == RequirementType::AlwaysTrue;
  }
}

std::string BundleRequirementController::ToString(const Requirement&) const {
  throw engine::Error("Bundle requirements have no text");
}

int FontFamilyHash(std::string_view bundleName) {
  std::array<std::uint32_t, 2> sums = {5381, 5381};
  size_t position = 0;
  // Even positions feed the first sum and odd ones the second; the unsigned arithmetic wraps at 32
  // bits.
  const auto add = [&](char32_t unit) {
    std::uint32_t& sum = sums[position++ % 2];
    sum = (sum * 33) ^ unit;
  };
  // It is defined over UTF-16, where a character beyond the first plane is two units.
  for (char32_t character : engine::Utf8::Decode(bundleName.substr(0, bundleName.find('\0')))) {
    // For example, 0x1f600 adds 0xd83d and then 0xde00, taking up two positions.
    if (character > 0xffff) add(0xd7c0 + (character >> 10));
    add(character > 0xffff ? 0xdc00 + (character & 0x3ff) : character);
  }
  return static_cast<int>(sums[0] + sums[1] * 1566083941u);
}

}  // namespace quimbrell
