#pragma once

#include <optional>

#include "engine/injection/Context.h"
#include "engine/scene/Component.h"
#include "world/items/ItemData.h"

namespace engine {
class Button;
class Label;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class BadgeManager;
class CutsceneManager;
class DataManager;
class ExtendedQuestManager;
class InventoryManager;
class ItemDataManager;
class ItemInteractionManager;
class SkinInfoManager;
class TimeManager;
struct ItemInteractionData;

// The scene's own managers: the whole café with its story machinery, as the main scene has them, without
// the main scene's interface.
class CutsceneTestSceneInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

// Covers the screen until the managers are ready, and gives a player short of coins a million.
class CutsceneTestSceneLoader : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<engine::Node> curtain;

 private:
  void OnStart() override;
  engine::Routine Load();

  engine::Inject<DataManager> dataManager;
  engine::Inject<TimeManager> timeManager;
  engine::Inject<ItemDataManager> itemDataManager;
  engine::Inject<SkinInfoManager> skinInfoManager;
  engine::Inject<CutsceneManager> cutsceneManager;
  engine::Inject<ExtendedQuestManager> extendedQuestManager;
  engine::Inject<BadgeManager> badgeManager;
  engine::Inject<InventoryManager> inventoryManager;
  engine::Inject<engine::SignalBus> signalBus;
};

// A panel that tells what a tapped map item is. Its button slides it up into view and back down.
class CutsceneTestSceneItemHint : public engine::Component {
 public:
  static constexpr float HiddenY = 30;
  static constexpr float ShownY = 300;
  static constexpr float X = -130;

  void Fields(engine::Archive& a) override;

  engine::Ref<engine::Label> Id, Name, TemplateName, Price, AreaId, Skinable;
  engine::Ref<engine::Button> Button;

 private:
  void OnStart() override;
  void Toggle();
  void OnItemInteraction(const ItemInteractionData& interaction);
  void Show(const ItemData& item);

  engine::Inject<ItemInteractionManager> itemInteractionManager;
  std::optional<ItemData> itemData;  // the last one shown
  bool isVisible = false;
};

}  // namespace quimbrell
