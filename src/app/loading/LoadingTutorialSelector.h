#pragma once

#include "core/ui/LazySprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace Match3 {
class LevelManager;
}

namespace quimbrell {

class LoadingHintManager;
class LoadingTutorial;
class LocalizationManager;
struct LoadingHint;

// Puts a hint in the place of the curtain's logo when the switch leads into a level.
class LoadingTutorialSelector : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Before it starts.
  void SetMode(bool toMatch3) { _toMatch3 = toMatch3; }

 private:
  void OnStart() override;
  const LoadingHint* ChooseHint() const;
  engine::Ref<LoadingTutorial> PanelFor(const LoadingHint& hint) const;

  engine::Inject<LoadingHintManager> hints;
  engine::Inject<LocalizationManager> localization;
  engine::Inject<Match3::LevelManager> levels;

  engine::Ref<engine::Node> Logo;
  engine::Ref<engine::Label> TipText;
  std::vector<engine::Ref<LoadingTutorial>> MergeTutorials;
  engine::Ref<LoadingTutorial> ComboTutorial;
  engine::Ref<LoadingTutorial> DoubleClickTutorial;
  engine::Ref<LoadingTutorial> BoosterTutorial;
  std::vector<std::shared_ptr<engine::Sprite>> DropSprites;
  std::vector<SpriteList> ReplaceSprites;  // by hint id

  bool _toMatch3 = false;
};

}  // namespace quimbrell
