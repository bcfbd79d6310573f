#pragma once

#include "economy/ExchangeData.h"
#include "engine/render/Sprite.h"

namespace quimbrell {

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
// False for a booster that the player has not met yet.
bool IsUnlocked(const ExchangeData& exchange, const TutorialManager& tutorials);

}  // namespace ExchangeExtension

}  // namespace quimbrell
