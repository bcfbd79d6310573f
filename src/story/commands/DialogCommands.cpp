/*
 * Plays a story dialog among the café's characters and flies earned coins to the counter.
 * StartDialog either puts Rez on the phone for a moment or brings the speakers in, waits until
 * they stand still and turns them; both ways lead to Begin, and the dialog's closing signal
 * completes the command. CollectEarning narrows the HUD to its top part and hands a
 * CollectEarningTween two callbacks, one that pays and one that puts the HUD back and completes.
 */
#include "story/commands/DialogCommands.h"

#include "app/hud/HudDisplaySignal.h"
#include "characters/ai/CharacterAI.h"
#include "characters/ai/CharacterReactions.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "data/logs/LogManager.h"
#include "engine/animation/Animator.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scenes.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/RectTransform.h"
#include "session/success/LevelSuccessFlight.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneCommandRegistration.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/dialogs/DialogData.h"
#include "story/dialogs/DialogManager.h"
#include "story/tasks/AfterCutsceneRewardGiver.h"
#include "world/areas/AreaLoader.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemSkinController.h"
#include "world/items/MapItemVisualController.h"

namespace quimbrell {

CUTSCENE_COMMAND(StartDialog);
CUTSCENE_COMMAND(CollectEarning);
ENGINE_COMPONENT(CollectEarningTween);

namespace {
constexpr char coinTemplate[] = "Prefabs/Tween/CollectEarningTween";
constexpr char coinTarget[] = "CoinRewardTarget";
constexpr char hudKey[] = "Cutscene";
constexpr char earningKey[] = "CollectEarnings";
constexpr char coinSound[] = "14";
}  // namespace

// StartDialog

void StartDialog::ProcessCommandData() {
  _dialog = &dialogData->GetCollection()->GetDialogById(commandData->GetParam("DialogId"));
}

void StartDialog::Execute() {
  signalBus->Subscribe<DialogSignal>(this, &StartDialog::OnDialog);
  isSubscribed = true;
  // The first speech alone decides on the phone call. That way no other speakers are fetched or
  // turned, and the delay runs even without Rez.
  if (!_dialog->speechs.empty() && _dialog->speechs.front().IsPhoneActive) {
    if (const auto rez = characters ? characters->CreateOrGetCharacter("Rez") : engine::Ref<Character>()) {
      if (const auto phone = rez->node->Get<CharacterPhoneCallOnDialog>()) phone->SetPhoneState(true);
    }
    _callSequence = engine::tween::DelayedCall(this, phoneCallSeconds, [this] { Begin(); });
    return;
  }
  // The speakers, in the order they first appear; those not in the café yet come in.
  _characterControlList.clear();
  // A speaker is noted before the lookups, so one who cannot be found is tried and logged once
  // only. Speeches by A and B, then by B and C, fetch A, B, C.
  std::vector<std::string> seen;
  for (const Speech& speech : _dialog->speechs) {
    for (const Speaker& speaker : speech.speakersList) {
      if (std::ranges::find(seen, speaker.speakerId) != seen.end()) continue;
      seen.push_back(speaker.speakerId);
      if (!characters || !characterInfos) continue;
      try {
        if (const auto character = characters->CreateOrGetCharacter(
                characterInfos->GetCharacterById(speaker.speakerId).TemplateName)) {
          _characterControlList.push_back(character);
        }
      } catch (const std::out_of_range&) {
        LogManager::sendLogWarningEvent("The dialog " + _dialog->id + " has a speaker " + speaker.speakerId +
                                        " whom the characters' catalogue lacks");
      }
    }
  }
  // The wait lasts until nobody on the list walks or the cutscene is skipped. An empty list
  // passes, and a character gone in the meantime counts as standing.
  dialogs->Timer()
      .WaitUntil([this] {
        return cutscene->executionMode == ExecutionMode::Skip ||
               std::ranges::none_of(_characterControlList, [](const auto& c) { return c && c->IsMoving(); });
      })
      .Then(this, [this] { Arrange(); });
}

// Turns whoever can be turned, then begins. A lone speaker turns to a fixed angle and the dialog
// waits for it; several face their common middle and the dialog does not wait.
void StartDialog::Arrange() {
  // Refs may have emptied during the wait; they go first because the code below dereferences each
  // one.
  std::erase_if(_characterControlList, [](const auto& c) { return !c; });
  const auto isSeated = [](const Character& c) {
    const auto ai = c.GetAI();
    return ai && ai->IsSitting();
  };
  if (_characterControlList.size() == 1) {
    Character& speaker = *_characterControlList.front();
    // A speaker still walking (the wait ended with a skip) would never finish turning.
    if (isSeated(speaker) || speaker.IsMoving()) return Begin();
    speaker.RotateTo(engine::Vec3(0, 135, 0), [this] { Begin(); });
    return;
  }
  if (!_characterControlList.empty()) {
    // The middle is the mean of all positions, seated speakers included though they do not turn:
    // from (0, 0, 0) and (4, 0, 2) it is (2, 0, 1).
    engine::Vec3 middle(0);
    for (const auto& c : _characterControlList) middle += c->node->Position();
    middle /= static_cast<float>(_characterControlList.size());
    for (const auto& c : _characterControlList) {
      if (!isSeated(*c) && !c->IsMoving()) c->LookAt(middle);
    }
  }
  Begin();
}

// hasBegun lets only the first call through, and a command already completed starts no dialog.
void StartDialog::Begin() {
  if (std::exchange(hasBegun, true) || CurrentState == State::Completed) return;
  dialogs->StartDialog(*_dialog);
}

// Does not complete the command. The Skip mode releases the wait for walking speakers, a pending
// phone call is finished early, and the dialog's end still has to arrive.
void StartDialog::Skip() {
  cutscene->executionMode = ExecutionMode::Skip;
  if (_callSequence.IsActive()) _callSequence.Complete();
}

void StartDialog::OnDialog(const DialogSignal& signal) {
  if (!signal.IsStarted) Complete();
}

// ExecuteInstant comes here without having subscribed, hence the flag.
void StartDialog::Complete() {
  if (isSubscribed) signalBus->Unsubscribe<DialogSignal>(this);
  isSubscribed = false;
  CutsceneCommand::Complete();
}

// CollectEarning

engine::Vec2 CollectEarning::StartPoint() const {
  // A missing till, visual or camera gives the middle of the screen: (960, 540) at 1920 by 1080.
  // Otherwise the start is the till's first collider, moved by 50 along the screen's y.
  const engine::Ref<MapItemBase> till = areaLoader ? areaLoader->GetItem(tillItemId) : nullptr;
  const auto visual = till ? till->VisualController() : nullptr;
  const auto camera = engine::Camera::Main();
  if (!visual || !visual->SkinController || !camera) return engine::Vec2(engine::Screen::Size()) / 2.f;
  return camera->WorldToScreen(visual->SkinController->GetBoundsOfColliders()[0]) + engine::Vec2(0, 50);
}

void CollectEarning::Execute() {
  signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
  HudDisplaySignal coinsOnly = HudDisplaySignal{earningKey}.ShowAll(false).ShowTop(true);
  coinsOnly.NoInteraction = true;
  signalBus->Fire(coinsOnly);

  const engine::Ref<CollectEarningTween> coins =
      engine::Instantiate<CollectEarningTween>(coinTemplate, popups->DefaultCanvas());
  coins->node->Get<engine::RectTransform>()->SetScreenPosition(StartPoint());
  coins->node->localEuler = engine::Vec3(0);
  coins->node->localScale = engine::Vec3(1);
  sounds->PlaySound(coinSound);
  coins->Tween(
      [] {
        if (const auto giver = AfterCutsceneRewardGiver::Instance) giver->GiveRewards();
      },
      [this, coins] {
        if (coins) coins->node->Destroy();
        signalBus->Fire(HudDisplaySignal::CreateHideAll(hudKey));
        HudDisplaySignal back = HudDisplaySignal{earningKey}.ShowAll(true);
        back.NoInteraction = false;
        signalBus->Fire(back);
        Complete();
      });
}

void CollectEarningTween::Fields(engine::Archive& a) {
  a("coinsAnimator", coinsAnimator);
  a("activeCoinAnimationComponents", activeCoinAnimationComponents);
}

void CollectEarningTween::OnStart() {
  if (const auto found = engine::Scenes::FindNode(coinTarget); found && found->Get<engine::RectTransform>())
    target = found;
  if (coinsAnimator) coinsAnimator->SetTrigger("Idle");
}

void CollectEarningTween::Tween(engine::Action<> onStart, engine::Action<> onComplete) {
  Run(Fly(std::move(onStart), std::move(onComplete)));
}

// Coin i starts about 0.25 + 0.1 * i seconds in, so the last of five starts at 0.65. The first
// coin carries onStart and the last onComplete; a single coin carries both, and without coins both
// are called after the first wait, so the caller still hears back. The callbacks are taken by
// value because the routine outlives the call.
engine::Routine CollectEarningTween::Fly(engine::Action<> onStart, engine::Action<> onComplete) {
  co_await engine::Seconds(0.25);
  if (coinsAnimator) coinsAnimator->SetTrigger("Exit");
  const auto& coins = activeCoinAnimationComponents;
  for (size_t i = 0; i < coins.size(); ++i) {
    coins[i]->node->SetActive(true);
    // Without the coin counter (away from the café's HUD) a coin lands where it is.
    coins[i]->tweenTarget = target ? target : coins[i]->node;
    const bool isLast = i + 1 == coins.size();
    coins[i]->StartTween(i == 0 ? (isLast ? [onStart, onComplete] {
      onStart();
      onComplete();
    } : onStart)
                                : isLast ? onComplete : engine::Action<>());
    if (!isLast) co_await engine::Seconds(0.1);
  }
  if (coins.empty()) {
    onStart();
    onComplete();
  }
}

}  // namespace quimbrell
