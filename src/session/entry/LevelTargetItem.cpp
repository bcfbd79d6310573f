/*
 * Turns a target into a piece of interface, in two forms: the drop type goes to the target view,
 * and a translation key goes to the localization manager. LevelTargetItem writes the name and the
 * number in separate labels, while LevelGoalItem has the number filled into one text.
 */
#include "session/entry/LevelTargetItem.h"

#include "core/localization/LocalizationManager.h"
#include "engine/ui/Label.h"
#include "match3/model/level/LevelData.h"
#include "match3/rules/goals/Match3TranslationKeyService.h"
#include "match3/view/hud/TargetItemViewUI.h"

namespace quimbrell {

namespace keys = Match3::Match3TranslationKeyService;

ENGINE_COMPONENT(LevelTargetItem);
ENGINE_COMPONENT(LevelGoalItem);

void LevelTargetItem::Fields(engine::Archive& a) {
  a("Text", Text);
  a("Amount", Amount);
  a("targetItemView", targetItemView);
}

void LevelTargetItem::Init(const Match3::TargetData& target) {
  Text->SetText(localization->GetLocalizedString(keys::GetSingularTargetKey(target.type)));
  Amount->SetText(std::to_string(target.goal));
  targetItemView->SetDropType(target.type, false);
}

void LevelGoalItem::Fields(engine::Archive& a) {
  a("text", text);
  a("targetItemView", targetItemView);
}

void LevelGoalItem::Init(const Match3::TargetData& target) {
  targetItemView->SetDropType(target.type, false);
  // With a goal of 0 the coin key is used whatever the type; with a goal of 12 the key follows the
  // type and 12 fills Amount.
  const std::string key =
      target.goal == 0 ? "match3.target.plural.Coin" : keys::GetPluralTargetKey(target.type);
  text->SetText(localization->GetLocalizedString(key, {"Amount", target.goal}));
}

}  // namespace quimbrell
