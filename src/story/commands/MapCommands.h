#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "story/cutscenes/CutsceneCommand.h"

namespace quimbrell {

class AreaLoader;
class InteractionItemRegister;
class IsometricCameraController;
class ItemDataManager;
class ItemInteractionManager;
class LocatorLoader;
class MapItemSkinController;
class MapItemVisualController;
class MapLocator;
class PopupManager;
class SkinInfoManager;
class SkinSelectionHelper;
class SkinSelectionUIHelper;
class TutorialBoxController;
struct ItemData;
struct SkinSelectionSignal;
struct SkinSetData;

// The camera commands complete when their tween does, which for a duration of 0 is the next tween update.
class CameraCommand : public CutsceneCommand {
 public:
  void Skip() override;
  void ExecuteInstant() override { Play(0); }
  void ExecutePromo() override { Execute(); }
  void ExecuteMapPromo() override { Execute(); }

 protected:
  virtual engine::Tween Tween(float duration) = 0;
  void Play(float duration);

  engine::Inject<IsometricCameraController> camera;
  engine::Tween running;
};

class CameraShake : public CameraCommand {
 public:
  void Execute() override { Play(1.75f); }
  void ExecuteInstant() override { Complete(); }

 private:
  engine::Tween Tween(float duration) override;
};

class CameraToPoint : public CameraCommand {
 public:
  void ProcessCommandData() override;
  void Execute() override { Play(Duration); }

  float Duration = 0;

 private:
  engine::Tween Tween(float duration) override;

  engine::Inject<LocatorLoader> locators;
  engine::Ref<MapLocator> locator;
};

class CameraZoomTo : public CameraCommand {
 public:
  void ProcessCommandData() override;
  void Execute() override { Play(Duration); }

  float ZoomLevel = 0;
  float Duration = 0;

 private:
  engine::Tween Tween(float duration) override;
};

// What the map-item commands hold of their item, found when they are built.
class MapItemCommand : public CutsceneCommand {
 protected:
  void ResolveItem(int id);
  // Throws for an item that is not on the map, which the runner logs and passes over.
  MapItemVisualController& Visual() const;

  int ItemId = 0;
  engine::Inject<AreaLoader> areaLoader;
  engine::Ref<MapItemVisualController> visual;
};

// A change of an item's look, which a promotional playback shows as a play does.
class MapItemChange : public MapItemCommand {
 public:
  void ExecutePromo() override { Execute(); }
  void ExecuteMapPromo() override { Execute(); }
};

class SetBase : public MapItemChange, public IExecuteOnStartup {
 public:
  void ProcessCommandData() override;
  void Execute() override { Apply(false); }
  void ExecuteInstant() override { Apply(true); }
  void ExecuteStartup() override;

  bool Visible = false;

 private:
  void Apply(bool instant);
};

class SetRepairIndex : public MapItemChange, public IExecuteOnStartup {
 public:
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override { Execute(); }
  void ExecuteStartup() override;

  int Index = 0;
};

class SetSkin : public MapItemChange, public IExecuteOnStartup {
 public:
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override { Execute(); }
  void ExecuteStartup() override;

  bool Visible = false;
};

class CompleteRepair : public MapItemChange, public IExecuteOnStartup {
 public:
  void ProcessCommandData() override;
  void Execute() override { Apply(false); }
  void ExecuteInstant() override { Apply(true); }
  void ExecuteStartup() override;

 private:
  void Apply(bool instant);
};

// Opens the skin picker for an item, or takes the skin the player chose before.
class StartSkinSelection : public MapItemCommand, public IExecuteOnStartup, public INotSkipableCommand {
 public:
  void ProcessCommandData() override;
  // Has the picker's pictures made ahead while the cutscene's first steps play.
  void Awake() override;
  void Execute() override;
  void ExecuteInstant() override;
  void ExecuteStartup() override;
  void ExecutePromo() override;
  void ExecuteMapPromo() override { ExecutePromo(); }

 protected:
  void OnSelection(const SkinSelectionSignal& signal);
  // The item takes the skin of the one that it follows, which the player chose before: no picker opens.
  bool IsTakenFromReference() const;

  engine::Inject<ItemDataManager> items;
  engine::Inject<SkinInfoManager> skins;
  engine::Inject<SkinSelectionUIHelper> picker;
  const ItemData* itemData = nullptr;
};

class StartSkinSetSelection : public CutsceneCommand, public IExecuteOnStartup, public INotSkipableCommand {
 public:
  void ProcessCommandData() override;
  // Has the picker's pictures made ahead while the cutscene's first steps play.
  void Awake() override;
  void Execute() override;
  void ExecuteInstant() override;
  void ExecuteStartup() override;
  void ExecutePromo() override;
  void ExecuteMapPromo() override { ExecutePromo(); }

 private:
  void OnSelection(const SkinSelectionSignal& signal);

  engine::Inject<AreaLoader> areaLoader;
  engine::Inject<SkinInfoManager> skins;
  engine::Inject<SkinSelectionUIHelper> picker;
  const SkinSetData* skinSet = nullptr;
  std::vector<engine::Ref<MapItemVisualController>> visuals;  // in the set's order
};

// Shows the player which item to tap, then what to do in its picker.
class PointItem : public MapItemCommand {
 public:
  ENGINE_NESTED_ENUM(AnchorPosition, BottomLeft, BottomRight, TopLeft, TopRight);

  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override { Execute(); }
  void Skip() override;

  // Where the arrow points, in the world: across the item's bounds by the two percentages, at half height.
  static engine::Vec3 ArrowPoint(const std::array<engine::Vec3, 2>& bounds, int xPercent, int yPercent);
  static engine::Vec2 AnchorOf(int anchor);

 private:
  void OnSelection(const SkinSelectionSignal& signal);
  void PlaceBox(int anchor, int x, int y, const std::string& key);
  void Clear();
  void EndExclusive();

  engine::Inject<ItemInteractionManager> interaction;
  engine::Ref<InteractionItemRegister> exclusive;
  engine::Inject<SkinSelectionHelper> selection;
  engine::Inject<PopupManager> popups;
  std::string FirstKey, SecondKey;
  int ArrowRotation = 0, ArrowXPosition = 0, ArrowYPosition = 0;
  int FirstAnchor = 0, SecondAnchor = 0;
  int FirstBubbleX = 0, FirstBubbleY = 0, SecondBubbleX = 0, SecondBubbleY = 0;
  engine::Ref<engine::Node> arrow;
  engine::Ref<TutorialBoxController> box;
  bool isListening = false;
};

// A one-off animation of the map, from "Animations/MapItemAnimations/".
class PlayCustomMapAnimation : public CutsceneCommand {
 public:
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override { Complete(); }
  void Skip() override;
  void ExecutePromo() override { Execute(); }

 private:
  std::string PrefabName;
  float Duration = 0;
  engine::Ref<engine::Node> animation;
};

}  // namespace quimbrell
