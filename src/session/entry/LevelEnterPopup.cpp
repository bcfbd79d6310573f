/*
 * Prepares the next level and hands the player's choice of boosters to the scene that plays it.
 * The start fills in the title, goals, event areas and booster items, and then fits the result to
 * the screen. Once the popup has appeared, a tutorial may lift one item above a dark fade until it
 * is tapped. Play and closing share OnClose, where a flag set by Play decides whether the player
 * goes on to the level or back to where they were.
 */
#include "session/entry/LevelEnterPopup.h"

#include "app/TutorialManager.h"
#include "app/hud/HudDisplaySignal.h"
#include "app/loading/LoadingManager.h"
#include "characters/character/CharactersCover.h"
#include "core/config/GameConfigurationManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/PopupManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/events/OrangeEvent.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/streak/StreakEventArea.h"
#include "match3/model/level/LevelManager.h"
#include "match3/view/tutorials/TutorialBubbleController.h"
#include "session/LevelScene.h"
#include "session/MockScoreManager.h"
#include "session/boosters/PreLevelBoosters.h"
#include "session/entry/LevelEnterBoosterItem.h"
#include "session/entry/LevelTargetItem.h"
#include "session/tips/TipManager.h"

namespace quimbrell {

namespace {

// Hiding and showing the HUD must use the same key, so that closing undoes this popup's own
// request.
constexpr char hudKey[] = "LevelEnterPopup_Lock";
constexpr float fadeSeconds = 0.25f;
constexpr float screenMargin = 16;  // between the popup and the top or bottom of the screen

// On the level at which a booster unlocks, the player is shown how to choose it.
struct UseTutorial {
  BoosterType booster;
  // Used when the configuration has no unlock level for the booster.
  int defaultLevel;
  const char* textKey;
  TutorialDataType flag;
};

// The first matching row wins: if two boosters were configured for the same level, only the
// earlier one would get its tutorial.
constexpr UseTutorial useTutorials[] = {
    {BoosterType::Rainbow, 13, "puzzle.tutorial.booster.use.rainbow", TutorialDataType::BoosterRainbowUse},
    {BoosterType::BombAndFirework, 20, "puzzle.tutorial.booster.use.bombfirework",
     TutorialDataType::BoosterBombFireworkUse},
    {BoosterType::DoublePlanes, 25, "puzzle.tutorial.booster.use.doubleplanes",
     TutorialDataType::BoosterDoublePlaneUse},
};

}  // namespace

ENGINE_COMPONENT(LevelEnterPopup);

void LevelEnterPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("PlayButton", PlayButton);
  a("RetryButton", RetryButton);
  a("LevelText", LevelText);
  a("LevelTextHard", LevelTextHard);
  a("LevelTextSuperHard", LevelTextSuperHard);
  a("TargetPanel", TargetPanel);
  a("Panel", Panel);
  a("Title", Title);
  a("Overlay", Overlay);
  a("targetItemTemplate", targetItemTemplate);
  a("bombFireworkBoosterItem", bombFireworkBoosterItem);
  a("doublePlaneBoosterItem", doublePlaneBoosterItem);
  a("rainbowBoosterItem", rainbowBoosterItem);
  a("retrySound", retrySound);
  eventAreas.Fields(a);
  a("tutorialFade", tutorialFade);
  a("tutorialBubble", tutorialBubble);
}

void LevelEnterPopup::OnStart() {
  // The popup is about a level of the Master list; a tip flag left on inside a level scene would
  // make the difficulty lookup use the Tip list.
  tipManager->IsCurrentLevelTip = false;
  ShowLevel();
  eventAreas.Show(*weeklyEvents);
  if (eventAreas.orange) eventAreas.orange->AnimateFillEnter();  // nothing happens while it is hidden
  for (const BoosterType type : preLevelBoosters) {
    // SetType has to come before PreSelect, because it sets the state to Enabled or Disabled and
    // would undo the selection.
    ItemOf(type)->SetType(type);
    if (std::ranges::count(_preSelectedboosterTypes, type) > 0) ItemOf(type)->PreSelect();
  }

  signalBus->Subscribe<UnlimitedTypeFinishedSignal>(this, &LevelEnterPopup::OnUnlimitedTypeFinished);
  signalBus->Subscribe<WeeklyEventEndedSignal>(this, &LevelEnterPopup::OnEventEnded);
  OnTap(CloseButton, &LevelEnterPopup::Close);
  OnTap(PlayButton, &LevelEnterPopup::Play);
  OnTap(RetryButton, &LevelEnterPopup::Play);
  PlayButton->node->SetActive(!match3Mode);
  RetryButton->node->SetActive(match3Mode);
  retrySound->SetActive(match3Mode);
  // Measured last, after the event areas are shown, since they change the height of the panel.
  FitScreen();

  // The HUD is left alone in match-3 mode, and OnClose likewise does not ask for it back.
  if (match3Mode) return LevelScene::HidePanels();
  signalBus->Fire(HudDisplaySignal::CreateHideAll(hudKey));
  HideCharactersWhileOpen(*node, "LevelEnterPopup");
}

void LevelEnterPopup::ShowLevel() {
  const int level = levelManager->GetLevelToLoad();
  const std::string title =
      fmt::format("{} {}", localization->GetLocalizedString("ui.popup.levelenter.title.level"), level);
  for (const auto& label : {LevelText, LevelTextHard, LevelTextSuperHard}) label->SetText(title);
  if (levelManager->IsRandomMode())
    LevelText->SetText(localization->GetLocalizedString("ui.popup.levelenter.title.randomlevel"));

  for (const Match3::TargetData& target : levelManager->GetTargetsFor(level, Match3::LevelType::Master)) {
    engine::Instantiate<LevelTargetItem>(targetItemTemplate, TargetPanel)->Init(target);
  }
}

// A week's event area makes the panel taller than a wide screen leaves room for, with the title above it:
// then the whole popup is shrunk until both fit. The overlay still covers the whole screen.
void LevelEnterPopup::FitScreen() {
  // Starts again from full size, so that a popup which fits is not left with an earlier scale.
  node->localScale = engine::Vec3(1);
  Overlay->localScale = engine::Vec3(1);
  const float halfHeight = Panel->Size().y / 2;
  const float centre = Panel->AnchoredPosition().y;
  // How far the title's top edge rises above the panel: at y 20, with a pivot of 0.5 and a height
  // of 100, it is 70. A title that ends inside the panel adds 0.
  const float titleAbove =
      std::max(0.f, Title->AnchoredPosition().y + (1 - Title->Pivot().y) * Title->Size().y);
  // The larger reach from the middle of the screen, up or down. A panel 1000 high, centred at -20,
  // with 70 of title reaches 550 up and 520 down, so 550 is needed.
  const float needed = std::max(centre + halfHeight + titleAbove, halfHeight - centre);
  const float room = node->Get<engine::RectTransform>()->Size().y / 2 - screenMargin;
  if (needed <= room) return;
  // On a screen 1080 high the room is 540 - 16 = 524, so a need of 550 gives a scale of about
  // 0.95. The overlay gets the inverse, about 1.05, which cancels it.
  const float scale = room / needed;
  node->localScale = engine::Vec3(scale);
  Overlay->localScale = engine::Vec3(1 / scale);
}

void LevelEnterPopup::RefreshViewsAfterBuy() {
  for (const BoosterType type : preLevelBoosters) ItemOf(type)->RefreshAfterBuy();
}

void LevelEnterPopup::OnUnlimitedTypeFinished(const UnlimitedTypeFinishedSignal& signal) {
  for (const BoosterType type : preLevelBoosters) {
    // Only the item whose unlimited time has run out is redrawn.
    if (Match3::BoosterTypeExtensions::GetUnlimitedType(type) == signal.SubType)
      ItemOf(type)->RefreshAfterUnlimitedFinish();
  }
}

void LevelEnterPopup::OnEventEnded(const WeeklyEventEndedSignal& signal) {
  if (signal.weeklyEventType == WeeklyEventType::StreakEvent) PlayStreakExit();
}

void LevelEnterPopup::PlayStreakExit() {
  if (const auto area = eventAreas.streak ? eventAreas.streak->Get<StreakEventArea>() : nullptr)
    area->PlayExit();
}

// Whatever is not one of the first two gives the rainbow item, so callers must pass a pre-level
// booster and never a hammer.
LevelEnterPopup::Item LevelEnterPopup::ItemOf(BoosterType type) const {
  if (type == BoosterType::BombAndFirework) return bombFireworkBoosterItem;
  return type == BoosterType::DoublePlanes ? doublePlaneBoosterItem : rainbowBoosterItem;
}

void LevelEnterPopup::Play() {
  // Has to be set before Close, because OnClose would otherwise load the main scene or bring back
  // the HUD.
  playButtonClicked = true;
  popupManager->ClearQueue();
  Close();

  Match3::BoosterSelections& chosen = levelManager->selectedBoostersToLoad;
  // Drops the choice made for an earlier attempt, which would otherwise be added to this one.
  chosen.Clear();
  for (const BoosterType type : preLevelBoosters) {
    const Item item = ItemOf(type);
    // An unlimited booster goes in even when it is not selected, and is marked as unlimited.
    if (item->IsSelected() || item->IsUnlimited()) chosen.Add(type, item->IsUnlimited());
  }
  tipManager->IsCurrentLevelTip = false;
  // Comes last, so that the boosters and the tip flag are settled before the level's scene loads.
  loadingManager->LoadMatch3Scene();
}

void LevelEnterPopup::OnClose() {
  BasePopup::OnClose();
  PlayStreakExit();
  if (eventAreas.orange) eventAreas.orange->AnimateFillExit();
  signalBus->Unsubscribe<UnlimitedTypeFinishedSignal>(this);
  signalBus->Unsubscribe<WeeklyEventEndedSignal>(this);
  // Play has already asked for the next scene, and a scene that is unloading needs neither a HUD
  // nor another load.
  if (playButtonClicked || node->GetScene().IsUnloading()) return;
  if (match3Mode) return loadingManager->LoadMainScene();
  signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
}

void LevelEnterPopup::PlayShowAnimation(engine::Action<> callback) {
  BasePopup::PlayShowAnimation([this, callback]() mutable {
    // The player may close the popup while it is still appearing; the tutorial is then skipped,
    // but the caller's callback still runs.
    if (!IsClosing()) CheckTutorial();
    engine::CallOnce(callback);
  });
}

void LevelEnterPopup::CheckTutorial() {
  // Looks for the booster whose unlock level equals the player's level exactly. With the defaults,
  // level 20 finds BombAndFirework and level 21 finds nothing.
  const auto tutorial =
      std::ranges::find(useTutorials, mockScoreManager->GetLevel(), [this](const UseTutorial& row) {
        return configuration->GetIntConfiguration("UnlockLevel.Booster." + engine::EnumName(row.booster),
                                                  row.defaultLevel);
      });
  if (tutorial == std::end(useTutorials) || tutorials->IsTutorialComplete(tutorial->flag)) return;

  // Only a tap that the item accepts can end the tutorial.
  const Item item = ItemOf(tutorial->booster);
  if (item->State() == BoosterItemState::Disabled || item->IsUnlimited()) return;
  StartTutorial(item, tutorial->textKey,
                [this, flag = tutorial->flag] { tutorials->CompleteTutorial(flag); });
}

void LevelEnterPopup::StartTutorial(Item item, const std::string& textKey, engine::Action<> onDone) {
  tutorialFade->node->SetActive(true);
  // Starts transparent and darkens to half black.
  tutorialFade->color = {0, 0, 0, 0};
  engine::tween::Fade(tutorialFade, 0.5f, fadeSeconds);
  tutorialBubble->node->SetActive(true);
  tutorialBubble->SetText(localization->GetLocalizedString(textKey));
  tutorialBubble->ShowBubble();

  // The item moves under the fade's node, so that it is drawn with the fade instead of beneath it.
  // Its old parent is kept for the way back, and keeping the world pose stops it from jumping.
  const engine::Ref<engine::Node> previousParent = item->node->Parent();
  item->node->SetParent(tutorialFade->node, engine::Node::KeepWorldPose);
  item->SetTutorialMode([=, this] {
    // The fade's node is switched off only once it is transparent again. By then the item has
    // already returned to its old parent, so it is not hidden with it.
    engine::tween::Fade(tutorialFade, 0, fadeSeconds).OnComplete(this, [this] {
      tutorialFade->node->SetActive(false);
    });
    tutorialBubble->HideBubble();
    // Marks the tutorial as complete, so CheckTutorial does not start it again.
    onDone();
    item->node->SetParent(previousParent, engine::Node::KeepWorldPose);
  });
}

}  // namespace quimbrell
