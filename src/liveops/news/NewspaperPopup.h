#pragma once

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
class DataManager;
class ExchangeManager;
class LocalizedLabelUI;
class NewspaperAtlasListener;
class RewardPackManager;

// A story article and the small gift that comes with it. Its request holds a definition, or the newspaper
// that the HUD's button took from the mailbox.
class NewspaperPopup : public BasePopup {
 public:
  static constexpr char RewardPackName[] = "Newspaper-ZurudOriza";

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { OnClaim(); }
  void OnClose() override;

 private:
  void OnStart() override;
  void OnClaim();

  engine::Inject<ExchangeManager> exchange;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<NewspaperAtlasListener> atlases;
  engine::InjectOptional<CharacterManager> characters;
  engine::Inject<RewardPackManager> packs;
  engine::Inject<BadgeManager> badges;
  engine::Inject<DataManager> dataManager;

  engine::Ref<engine::Button> ClaimButton;
  engine::Ref<engine::Label> RewardText;
  engine::Ref<engine::Image> RewardImage;
  engine::Ref<engine::Image> ContentImage;
  engine::Ref<LocalizedLabelUI> TitleLabel;
  engine::Ref<LocalizedLabelUI> ContentLabel;

  std::vector<ExchangeData> rewards;
  bool isHolding = false;
};

}  // namespace quimbrell
