/*
 * Turns an exchange into what a screen shows: its sprite, its amount as text or as a period, and
 * whether its booster is unlocked. Sprites come from one asset, loaded at the first lookup and
 * kept for later ones.
 */
#include "economy/exchange/ExchangeExtension.h"

#include "app/TutorialManager.h"
#include "core/localization/time/TimeSpanUI.h"
#include "engine/ui/Label.h"

namespace quimbrell {

ENGINE_ASSET(ExchangeSpriteCollection);

void ExchangeSprite::Fields(engine::Archive& a) {
  a("Type", Type);
  a("SubType", SubType);
  a("Sprite", Sprite);
  a("Glow", Glow);
}

void ExchangeSpriteCollection::Fields(engine::Archive& a) { a("ExchangeSprites", ExchangeSprites); }

void ExchangeSpriteCollection::Sort() {
  std::ranges::sort(ExchangeSprites, {},
                    [](const ExchangeSprite& row) { return std::pair(row.Type, row.SubType); });
}

const ExchangeSprite* ExchangeSpriteCollection::Find(const ExchangeData& exchange) {
  static std::shared_ptr<ExchangeSpriteCollection> collection;
  // A failed load leaves the pointer null, so the next lookup tries again. Once loaded, the static
  // keeps the rows alive for the pointers returned below.
  if (!collection) collection = engine::Assets::Load<ExchangeSpriteCollection>("ExchangeSpriteCollection");
  if (!collection) return nullptr;
  for (const ExchangeSprite& row : collection->ExchangeSprites) {
    if (row.Type == exchange.Type && row.SubType == exchange.SubType) return &row;
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> ExchangeExtension::GetSprite(const ExchangeData& exchange) {
  const ExchangeSprite* row = ExchangeSpriteCollection::Find(exchange);
  return row ? row->Sprite : nullptr;
}

std::string ExchangeExtension::GetValueAsLocalizedKey(const ExchangeData& exchange) {
  if (IsTimeSpanValue(exchange)) return "[[timespan]]";
  // Is compares with the exchange's own Value, so stars match whatever their amount: two stars
  // give "x2", while five lives give "5".
  const bool isCount = exchange.Type == ExchangeType::Booster || exchange.Is(ScoreType::Star);
  return fmt::format("{}{}", isCount ? "x" : "", exchange.Value);
}

void ExchangeExtension::ShowValue(const ExchangeData& exchange, engine::Label& label, TimeSpanUI* timeSpan) {
  const bool isPeriod = IsTimeSpanValue(exchange);
  label.node->SetActive(!isPeriod);
  if (timeSpan) timeSpan->node->SetActive(isPeriod);
  if (isPeriod && timeSpan) {
    timeSpan->SetTimeSpan(std::chrono::seconds(exchange.Value));
  } else {
    // Without a time span a period also comes here and puts its placeholder in the label, which is
    // hidden by then.
    label.SetText(GetValueAsLocalizedKey(exchange));
  }
}

bool ExchangeExtension::IsUnlocked(const ExchangeData& exchange, const TutorialManager& tutorials) {
  if (exchange.Type != ExchangeType::Booster) return true;
  const TutorialDataType claim = TutorialManager::ClaimFlagOf(static_cast<BoosterType>(exchange.SubType));
  // A booster with no claim flag has no tutorial to wait for, so it counts as unlocked.
  return claim == TutorialDataType::None || tutorials.IsTutorialComplete(claim);
}

}  // namespace quimbrell
