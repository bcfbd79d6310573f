#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"
#include "engine/signals/Event.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class Template;
}  // namespace engine

namespace quimbrell {

class BasePopup;
class InventoryManager;
class PopupManager;

// The strip with the player's coins that slides in over a popup which asks for some.
class BoosterShopHud : public engine::Component {
 public:
  // It is drawn over all popups, and never outlasts this one.
  static engine::Ref<BoosterShopHud> ShowOver(BasePopup& popup,
                                              const std::shared_ptr<engine::Template>& original);

  void Fields(engine::Archive& a) override;
  // Slides away and destroys itself.
  void Hide(engine::Action<> onHidden);

 private:
  void OnUpdate() override;
  void Init();
  void Show();
  void UpdateInventoryProcess();
  void CoinButtonClick();

  engine::Inject<InventoryManager> inventory;
  engine::Inject<PopupManager> popupManager;

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Label> Coin;
  engine::Ref<engine::Button> CoinButton;

  engine::Ref<BasePopup> popup;
};

}  // namespace quimbrell
