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

class ExchangeManager;
class LocalizedLabelUI;
class NewspaperManager;
class RewardPackManager;

// The news of a release and its gift. It takes the newspaper out of the mailbox as it opens, and only the
// claim button closes it.
class RelaseNewsPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void PlayShowAnimation(engine::Action<> callback) override {
    if (callback) callback();
  }
  void PlayHideAnimation(engine::Action<> callback) override {
    if (callback) callback();
  }
  void OnEscapePressed() override {}
  void OnClose() override;

 private:
  void OnStart() override;
  void OnClaim();

  engine::Inject<ExchangeManager> exchange;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<RewardPackManager> packs;

  engine::Ref<engine::Button> ClaimButton;
  engine::Ref<engine::Label> RewardText;
  engine::Ref<engine::Image> RewardImage;
  engine::Ref<engine::Image> ContentImage;
  engine::Ref<LocalizedLabelUI> TitleLabel;
  engine::Ref<LocalizedLabelUI> ContentLabel;

  Newspaper newspaper;
  std::vector<ExchangeData> rewards;
};

}  // namespace quimbrell
