/*
 * Asks before a level is abandoned and carries out the answer. Init lists the goals with their
 * progress; the buttons lead either to ContinueButtonClick, which gives the board back to the
 * player, or to QuitButtonClick, which hides the board, records the quit and picks the next
 * screen. SettingsPanel::AskOrExit stops time and locks user actions as it opens the popup.
 * OnClose restores the time whichever way is taken, but the lock is lifted here only when play
 * continues.
 */
#include "session/leaving/LevelQuitPopup.h"

#include "liveops/events/LevelEventWarning.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/streak/StreakEventArea.h"

#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/hud/TargetsView.h"
#include "session/LevelScene.h"
#include "session/entry/LevelEnterPopup.h"
#include "session/leaving/GoalProgressItem.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/progress/MetricsManager.h"
#include "session/tips/TipManager.h"

namespace quimbrell {

namespace {

constexpr float heightWithoutLives = 650;

}  // namespace

using Match3::TargetManager;

ENGINE_COMPONENT(LevelQuitPopup);

void LevelQuitPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("ContinueButton", ContinueButton);
  a("QuitButton", QuitButton);
  a("lifeInfoArea", lifeInfoArea);
  a("layout", layout);
  a("targetItemTemplate", targetItemTemplate);
  a("mainContentArea", mainContentArea);
  a("eventWarning", eventWarning);
  a("streakEventArea", streakEventArea);
}

void LevelQuitPopup::Init() {
  for (const auto& row : layout->Children()) row->DestroyNow();

  const auto addRow = [this] {
    return engine::Instantiate<LevelQuitPopupTargetItem>(targetItemTemplate, layout);
  };
  const TargetManager& goals = *TargetManager::Instance;
  for (const auto& goal : goals.currentTargets) addRow()->Init(*goal);
  if (!goals.isTargetExist) addRow()->Init(goals.targetsView->extraCoinAmount);
}

void LevelQuitPopup::OnStart() {
  OnTap(CloseButton, &LevelQuitPopup::ContinueButtonClick);
  OnTap(ContinueButton, &LevelQuitPopup::ContinueButtonClick);
  OnTap(QuitButton, &LevelQuitPopup::QuitButtonClick);

  const bool isLifeFree = unlimited->IsActive(UnlimitedType::Life);
  // The life notice needs two things: lives that are not unlimited at the moment, and a level with
  // targets.
  lifeInfoArea->SetActive(!isLifeFree && TargetManager::Instance->isTargetExist);
  if (isLifeFree) mainContentArea->SetSize(engine::Vertical, heightWithoutLives);
}

void LevelQuitPopup::ContinueButtonClick() {
  Close();
  Match3::StateManager::Instance->UnlockUserActions();
}

void LevelQuitPopup::QuitButtonClick() {
  // While ShowNext returns true the popup stays open and nothing is recorded; the next tap comes
  // through here again and goes on once it returns false.
  if (eventWarning->ShowNext()) return;
  Close();
  levelManager->HideBoard();
  // Editor levels leave before RecordQuit, so they add no result, lost streak or quit log.
  if (levelManager->IsEditorMode()) return LevelScene::ReturnToEditor(*levelManager);

  RecordQuit();
  if (!lifeManager->HasLife() || tipManager->IsCurrentLevelTip) return loadingManager->LoadMainScene();
  popupManager->Show<LevelEnterPopup>()->Init(true);
}

void LevelQuitPopup::RecordQuit() {
  const Match3::LimitManager& limits = *Match3::LimitManager::Instance;
  const MetricsManager& metrics = *MetricsManager::Instance;
  resultTracker->RezCommented = false;
  // A tip level is used up even if no move was made. Another level counts as quit only after a
  // move: with none used there is no result, no lost streak and no log.
  if (tipManager->IsCurrentLevelTip) {
    metrics.SendTipLevelQuitLogs();
    tipManager->IncreaseTipLevel();
  } else if (limits.AnyMoveUsed()) {
    resultTracker->OnMatch3End(Match3ResultType::Quit, limits.GetRemainingMoves(), limits.GetInitialMoves());
    engine::Inject<WeeklyEventManager>()->LoseStreak();
    metrics.SendLevelQuitLogs();
    metrics.SendLevelLogs();
  }
}

void LevelQuitPopup::OnClose() {
  BasePopup::OnClose();
  streakEventArea->PlayExit();
  engine::Time::SetScale(1);
}

}  // namespace quimbrell
