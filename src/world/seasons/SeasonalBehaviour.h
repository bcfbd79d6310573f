#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "world/seasons/SeasonManager.h"

namespace engine {
class Font;
class Image;
class Label;
struct Sprite;
}  // namespace engine

namespace quimbrell {

class LocalizedLabelUI;

using SeasonTypeObjectDictionary = std::map<SeasonType, engine::Ref<engine::Node>>;
using SeasonTypeSpriteDictionary = std::map<SeasonType, std::shared_ptr<engine::Sprite>>;
using SeasonTypeMaterialDictionary = std::map<SeasonType, std::shared_ptr<engine::Font>>;
using SeasonTypeColorDictionary = std::map<SeasonType, engine::Color>;
using SeasonTypeStringDictionary = std::map<SeasonType, std::string>;

// Shows the active season's variant of something when it starts. Each kind falls back to its variant for
// None, and leaves the thing as it is when it has neither.
class SeasonalBehaviour : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  virtual void Refresh(SeasonType season) = 0;
  // For previews while authoring: this one, or every seasonal component of the active scene, with
  // DebugSeason.
  void DebugRefresh() { Refresh(DebugSeason); }
  void RefreshAll();

  SeasonType DebugSeason = SeasonType::None;

 protected:
  void OnStart() override;

  engine::Inject<SeasonManager> seasonManager;
};

// Activates the season's object among several, the others inactive.
class SeasonalObject : public SeasonalBehaviour {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh(SeasonType season) override;

  ::quimbrell::SeasonTypeObjectDictionary SeasonTypeObjectDictionary;
};

// The season's picture on a UI image, or on a sprite in the world.
class SeasonalImage : public SeasonalBehaviour {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh(SeasonType season) override;

  SeasonTypeSpriteDictionary SeasonTypeSprite;
  engine::Ref<engine::Image> Image;  // or, without one, the sprite renderer of this node
};

// The season's font and colour on a label.
class SeasonalText : public SeasonalBehaviour {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh(SeasonType season) override;

  SeasonTypeMaterialDictionary SeasonTypeMaterials;
  SeasonTypeColorDictionary SeasonTypeColors;
  engine::Ref<engine::Label> Text;
};

// The season's text on a translated label.
class SeasonalTranslationKey : public SeasonalBehaviour {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh(SeasonType season) override;

  ::quimbrell::SeasonTypeStringDictionary SeasonTypeStringDictionary;
  engine::Ref<LocalizedLabelUI> Label;
};

}  // namespace quimbrell
