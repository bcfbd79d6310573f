#include "story/tasks/NoStarPopup.h"

#include "app/hud/Hud.h"
#include "app/hud/HudDisplaySignal.h"
#include "app/hud/NoLevelPopup.h"
#include "core/popups/PopupManager.h"
#include "economy/lives/LifeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "match3/model/level/LevelManager.h"
#include "session/MockScoreManager.h"
#include "social/lives/LivesPopup.h"
#include "story/tasks/TasksPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(NoStarPopup);

void NoStarPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("PlayButton", PlayButton);
}

void NoStarPopup::OnStart() {
  OnTap(CloseButton, &NoStarPopup::CloseToTasks);
  OnTap(PlayButton, &NoStarPopup::Play);
  HudDisplaySignal request = HudDisplaySignal::CreateHideAll(HudKey);
  request.ShowTopLeft = request.ShowTopRight = true;
  signalBus->Fire(request);
}

void NoStarPopup::OnEscapePressed() { CloseToTasks(); }

void NoStarPopup::CloseToTasks() {
  if (IsClosing()) return;
  const auto popups = popupManager.GetRef();
  Close();
  popups->Show<TasksPopup>(TasksPopupData("TasksTab"));
}

void NoStarPopup::Play() {
  if (IsClosing()) return;
  const auto popups = popupManager.GetRef();
  Close();
  // Past the last level there is none to offer, and the popup that says so offers a replay.
  if (mockScoreManager->GetLevel() > levelManager->GetLevelCount(Match3::LevelType::Master)) {
    popups->Show<NoLevelPopup>();
    return;
  }
  if (lifeManager->HasLife()) return Hud::OfferLevel(*popups, *lifeManager);
  // Without lives, the lives popup comes first, and this one again once it closes.
  popups->Show<LivesPopup>()->Init(true);
}

void NoStarPopup::OnClose() {
  BasePopup::OnClose();
  signalBus->Fire(HudDisplaySignal::CreateShowAll(HudKey));
}

}  // namespace quimbrell
