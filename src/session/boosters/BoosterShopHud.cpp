/*
 * Shows the coin balance in a strip that slides in over a popup and out again. ShowOver creates
 * it, ties it to the popup, and runs Init before Show. It ends either through Hide, which slides
 * it away first, or through OnUpdate once the popup is gone.
 */
#include "session/boosters/BoosterShopHud.h"

#include "core/popups/PopupManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/BankPopup.h"

namespace quimbrell {

namespace {

constexpr engine::Vec2 away{0, 150};
constexpr float slideSeconds = 0.1f;

}  // namespace

ENGINE_COMPONENT(BoosterShopHud);

engine::Ref<BoosterShopHud> BoosterShopHud::ShowOver(BasePopup& popup,
                                                     const std::shared_ptr<engine::Template>& original) {
  // The strip hangs two levels above the popup, outside its node, so it is not destroyed along
  // with it.
  const auto strip = engine::Instantiate<BoosterShopHud>(original, popup.node->Parent()->Parent());
  strip->popup = &popup;
  strip->Init();
  strip->Show();
  return strip;
}

void BoosterShopHud::Fields(engine::Archive& a) {
  a("rectTransform", rectTransform);
  a("Coin", Coin);
  a("CoinButton", CoinButton);
}

void BoosterShopHud::Init() {
  inventory->OnInventoryProcess.Subscribe(this, &BoosterShopHud::UpdateInventoryProcess);
  CoinButton->onClick.Subscribe(this, &BoosterShopHud::CoinButtonClick);
  // Later updates come only with inventory events, so the first balance has to be written here.
  UpdateInventoryProcess();
}

void BoosterShopHud::OnUpdate() {
  if (!popup) node->Destroy();
}

void BoosterShopHud::Show() {
  rectTransform->SetAnchoredPosition(away);
  engine::tween::AnchoredMove(rectTransform, {0, 0}, slideSeconds, engine::AxisY);
}

void BoosterShopHud::Hide(engine::Action<> onHidden) {
  // A tap during the slide out must not open the bank any more.
  CoinButton->onClick.Clear();
  rectTransform->SetAnchoredPosition({0, 0});
  engine::tween::AnchoredMove(rectTransform, away, slideSeconds, engine::AxisY)
      .OnComplete(this, [this, onHidden] {
        node->Destroy();
        onHidden();
      });
}

void BoosterShopHud::UpdateInventoryProcess() {
  Coin->SetText(std::to_string(inventory->GetValue(ScoreType::Coin)));
}

// The strip lies over the bank as well.
void BoosterShopHud::CoinButtonClick() {
  // Without this check a tap would put a second bank on top of the first.
  if (!popupManager->IsOpen<BankPopup>()) popupManager->Show<BankPopup>();
}

}  // namespace quimbrell
