#pragma once

#include <string>
#include <vector>

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"
#include "liveops/news/Newspaper.h"

namespace engine {
class Image;
class Label;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class BadgeManager;
class CharacterManager;
class ExchangeManager;
class LocalizedLabelUI;
class RewardPackManager;

// A letter that a cutscene delivers, with one gift, which the claim button (or the back key) collects. Its
// request's first parameter is the newspaper of the letter: its text, and the episode and place that it has
// among the news. Its pack is committed as it opens, so a letter closed any other way pays at the next start.
class LetterPopup : public BasePopup {
 public:
  static constexpr char PopupName[] = "LetterPopup";
  static constexpr char RewardPackName[] = "Newspaper-ZurudOriza";

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { Claim(); }
  void OnClose() override;
  void Claim();

  const std::vector<ExchangeData>& Rewards() const { return _rewards; }

  engine::Ref<engine::Button> ClaimButton;
  engine::Ref<engine::Label> RewardText;
  engine::Ref<engine::Image> RewardImage;
  engine::Ref<LocalizedLabelUI> ContentLabel;

 private:
  void OnStart() override;

  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<RewardPackManager> rewardPacks;
  engine::Inject<BadgeManager> badgeManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CharacterManager> characterManager;
  NewspaperData _newsPaperData;
  std::vector<ExchangeData> _rewards;
  bool holdsCharacters = false;
};

}  // namespace quimbrell
