/*
 * Applies one season to four kinds of component: node groups, sprites, label styling and
 * translation keys. OnStart asks the season manager for the active season once and hands it to the
 * virtual Refresh; the debug path hands over DebugSeason instead. Each Refresh resolves its maps
 * through Lookup, so the choice of variant is made in one place and the overrides only apply it.
 */
#include "world/seasons/SeasonalBehaviour.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace quimbrell {
namespace {

// The season's entry, else None's, else null.
template <class Map>
const typename Map::mapped_type* Lookup(const Map& map, SeasonType season) {
  // With entries for None and Christmas, Easter gets None's value and Christmas its own. The
  // pointer leads into the map, so use it before the map changes.
  if (const auto found = map.find(season); found != map.end()) return &found->second;
  if (const auto none = map.find(SeasonType::None); none != map.end()) return &none->second;
  return nullptr;
}

}  // namespace

ENGINE_COMPONENT(SeasonalObject);
ENGINE_COMPONENT(SeasonalImage);
ENGINE_COMPONENT(SeasonalText);
ENGINE_COMPONENT(SeasonalTranslationKey);

void SeasonalBehaviour::Fields(engine::Archive& a) { a("DebugSeason", DebugSeason); }

void SeasonalBehaviour::OnStart() { Refresh(seasonManager->ActiveSeason()); }

// The DebugSeason of the component it is called on goes to the others too; their own values are
// not read.
void SeasonalBehaviour::RefreshAll() {
  for (const auto& root : engine::Scenes::Active().Roots()) {
    for (const auto& seasonal : root->GetAllInChildren<SeasonalBehaviour>(true)) {
      if (seasonal->IsEnabled()) seasonal->Refresh(DebugSeason);
    }
  }
}

void SeasonalObject::Fields(engine::Archive& a) {
  SeasonalBehaviour::Fields(a);
  a("SeasonTypeObjectDictionary", SeasonTypeObjectDictionary);
}

void SeasonalObject::Refresh(SeasonType season) {
  // Switching everything off first lets one object serve several seasons: it is switched on again
  // below if it is the chosen one. With no entry to fall back on, the whole group stays inactive.
  for (const auto& [type, object] : SeasonTypeObjectDictionary) {
    if (object) object->SetActive(false);
  }
  if (const auto* object = Lookup(SeasonTypeObjectDictionary, season); object && *object) {
    (*object)->SetActive(true);
  }
}

void SeasonalImage::Fields(engine::Archive& a) {
  SeasonalBehaviour::Fields(a);
  a("SeasonTypeSprite", SeasonTypeSprite);
  a("Image", Image);
}

void SeasonalImage::Refresh(SeasonType season) {
  const auto* sprite = Lookup(SeasonTypeSprite, season);
  if (!sprite) return;
  // The UI image takes precedence; the node's sprite renderer is only looked for without one.
  if (Image) return Image->SetSprite(*sprite);
  if (const auto renderer = node->Get<engine::SpriteRenderer>()) renderer->sprite = *sprite;
}

void SeasonalText::Fields(engine::Archive& a) {
  SeasonalBehaviour::Fields(a);
  a("SeasonTypeMaterials", SeasonTypeMaterials);
  a("SeasonTypeColors", SeasonTypeColors);
  a("Text", Text);
}

void SeasonalText::Refresh(SeasonType season) {
  if (!Text) return;
  // Font and colour are looked up apart, so one may be the season's own and the other None's.
  if (const auto* font = Lookup(SeasonTypeMaterials, season)) Text->SetFont(*font);
  if (const auto* color = Lookup(SeasonTypeColors, season)) Text->color = *color;
}

void SeasonalTranslationKey::Fields(engine::Archive& a) {
  SeasonalBehaviour::Fields(a);
  a("SeasonTypeStringDictionary", SeasonTypeStringDictionary);
  a("Label", Label);
}

void SeasonalTranslationKey::Refresh(SeasonType season) {
  if (!Label) return;
  if (const auto* key = Lookup(SeasonTypeStringDictionary, season))
    return Label->SetLocalizationTextKey(*key);
  Label->RefreshLabel();
}

}  // namespace quimbrell
