#pragma once

#include "core/popups/BasePopup.h"
#include "engine/animation/Tween.h"

namespace engine {
class SignalBus;
class Template;
}  // namespace engine

namespace NimbCore {
class NimbPaymentManager;
struct PaymentSuccessSignal;
}  // namespace NimbCore

namespace quimbrell {

class BankSpecialPackage;

// Lists the backend's offers, each to be had for a video. The request's callback runs when it is gone.
class BankPopup : public BasePopup {
 public:
  static constexpr char PopupName[] = "BankPopup";
  static constexpr char Pref_BankPopupIsOpened[] = "BankPopup.Opened";

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override;
  void OnClose() override;

 private:
  void OnStart() override;
  void OnPopupDestroyed() override;

  void ListPackages();
  void SwapHud();
  void LogOpening();
  void OnPaymentSuccess(const NimbCore::PaymentSuccessSignal& signal);

  engine::Inject<NimbCore::NimbPaymentManager> paymentManager;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Node> SpecialPackageLayout;
  engine::Ref<engine::Node> AdTipRewardPopup;  // what a failed payment offers instead
  std::shared_ptr<engine::Template> SpecialPackageTemplate;

  engine::Tween _hudOpenSequence;
};

}  // namespace quimbrell
