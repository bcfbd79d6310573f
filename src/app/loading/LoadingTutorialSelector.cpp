/*
 * Decides at start whether the curtain shows a hint instead of its logo. The level about to load
 * gives the hint, the hint's type and id give the panel, and that panel is then filled and shown.
 * If any link is missing, the routine returns early and the logo stays.
 */
#include "app/loading/LoadingTutorialSelector.h"

#include "app/loading/LoadingTutorial.h"
#include "core/localization/LocalizationManager.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "match3/model/level/LevelManager.h"

namespace quimbrell {

ENGINE_COMPONENT(LoadingTutorialSelector);

void LoadingTutorialSelector::Fields(engine::Archive& a) {
  a("Logo", Logo);
  a("TipText", TipText);
  a("MergeTutorials", MergeTutorials);
  a("ComboTutorial", ComboTutorial);
  a("DoubleClickTutorial", DoubleClickTutorial);
  a("BoosterTutorial", BoosterTutorial);
  a("DropSprites", DropSprites);
  a("ReplaceSprites", ReplaceSprites);
}

void LoadingTutorialSelector::OnStart() {
  const LoadingHint* hint = _toMatch3 ? ChooseHint() : nullptr;
  const engine::Ref<LoadingTutorial> panel = hint ? PanelFor(*hint) : nullptr;
  if (!panel) return;

  panel->SetDropSprites(GetRandomElement(DropSprites));
  // The hint's id is an index here, and at throws when the list is too short, before the panel is
  // shown or the logo hidden.
  panel->SetReplaceSprites(ReplaceSprites.at(hint->Id).LazySprites);
  panel->node->SetActive(true);

  const std::string text = localization->GetLocalizedString(hint->Text);
  // A lookup that gives back the key itself counts as untranslated, so the tip is left blank
  // rather than showing the key.
  TipText->SetText(text == hint->Text ? "" : text);
  Logo->SetActive(false);
}

const LoadingHint* LoadingTutorialSelector::ChooseHint() const {
  // A tip level's number need not be that of any main level.
  const Match3::LevelInfo* info = levels->GetLevelInfo(levels->GetLevelToLoad(), Match3::LevelType::Master);
  if (!info) return nullptr;
  // An id of 0 or less leaves the choice to the level number; an id of 3 asks for hint 3 whatever
  // the level.
  return info->loadingHintId < 1 ? hints->GetAvailableHint(info->levelNo)
                                 : hints->GetHintById(info->loadingHintId);
}

engine::Ref<LoadingTutorial> LoadingTutorialSelector::PanelFor(const LoadingHint& hint) const {
  switch (hint.HintType) {
    case LoadingHintType::Merge: {
      // Merge hints have a panel each, matched by id; the other types share one panel per type.
      const auto found = std::ranges::find(MergeTutorials, hint.Id, &LoadingTutorial::HintId);
      return found == MergeTutorials.end() ? nullptr : *found;
    }
    case LoadingHintType::DoubleClick:
      return DoubleClickTutorial;
    case LoadingHintType::Booster:
      return BoosterTutorial;
    case LoadingHintType::Combo:
      return ComboTutorial;
    default:
      return nullptr;
  }
}

}  // namespace quimbrell
