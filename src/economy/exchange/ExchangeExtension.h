#pragma once

#include "economy/ExchangeData.h"
#include "engine/render/Sprite.h"

namespace engine {
class Label;
}

namespace quimbrell {

class TimeSpanUI;
class TutorialManager;

struct ExchangeSprite {
  void Fields(engine::Archive& a);

  ExchangeType Type = ExchangeType::None;
  int SubType = 0;
  std::shared_ptr<engine::Sprite> Sprite;
  std::shared_ptr<engine::Sprite> Glow;  // behind it in a rewards area
};

class ExchangeSpriteCollection : public engine::Asset {
 public:
  static const ExchangeSprite* Find(const ExchangeData& exchange);

  void Fields(engine::Archive& a) override;
  void Sort();

  std::vector<ExchangeSprite> ExchangeSprites;
};

// How an exchange is shown.
namespace ExchangeExtension {

std::shared_ptr<engine::Sprite> GetSprite(const ExchangeData& exchange);
// "x3", "250", or the placeholder "[[timespan]]" for the screen to fill with the duration.
std::string GetValueAsLocalizedKey(const ExchangeData& exchange);
inline bool IsTimeSpanValue(const ExchangeData& exchange) { return exchange.Type == ExchangeType::Unlimited; }
// The amount in the label, or a period's length in the time span, each shown only when it is what the
// exchange gives; where there is no time span, a period shows nothing.
void ShowValue(const ExchangeData& exchange, engine::Label& label, TimeSpanUI* timeSpan);
// False for a booster that the player has not met yet.
bool IsUnlocked(const ExchangeData& exchange, const TutorialManager& tutorials);

}  // namespace ExchangeExtension

}  // namespace quimbrell
