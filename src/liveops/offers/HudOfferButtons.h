#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class SignalBus;
}  // namespace engine
namespace NimbCore {
class NimbPaymentManager;
}

namespace quimbrell {

class GameConfigurationManager;
class MockScoreManager;
class NewspaperManager;
class PopupManager;
class SeasonManager;
class SimpleTimeUI;
class SpecialOfferManager;
struct Newspaper;

// The HUD's buttons of the running offer (with its countdown), of the starter pack and of the story
// newspaper that waits in the mailbox.
class HudOfferButtons : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void RefreshSpecialOfferButton();
  void RefreshStarterPackButton();
  void RefreshNewspaperButton();
  // The offer's template, or the starter pack's, in its summer look while summer lasts.
  static std::string PopupName(const SeasonManager* seasons, const std::string& name);

 private:
  void OnStart() override;
  void ShowSpecialOffer();
  void ShowStarterPack();
  void ShowNewspaper();

  engine::Inject<SpecialOfferManager> offers;
  engine::Inject<NimbCore::NimbPaymentManager> payments;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<PopupManager> popups;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<SeasonManager> seasons;

  engine::Ref<engine::Button> SpecialOfferButton;
  engine::Ref<engine::Button> StarterPackButton;
  engine::Ref<engine::Button> NewspaperButton;
  engine::Ref<SimpleTimeUI> SpecialOfferCountdownUi;
};

}  // namespace quimbrell
