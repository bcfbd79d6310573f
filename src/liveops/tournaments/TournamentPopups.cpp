#include "liveops/tournaments/TournamentPopups.h"

#include "app/hud/HudDisplaySignal.h"
#include "characters/character/CharacterManager.h"
#include "core/localization/time/SimpleTimeUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "economy/rewards/RewardsArea.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/content/Bundle.h"
#include "engine/content/PackedContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Ui.h"
#include "liveops/tournaments/TournamentDetailPopup.h"
#include "liveops/tournaments/TournamentManager.h"
#include "session/entry/LevelEnterPopup.h"
#include "social/lives/LivesPopup.h"
#include "social/names/NameEnterPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(TournamentStartPopup);
ENGINE_COMPONENT(TournamentInfoPopup);
ENGINE_COMPONENT(TournamentDetailLoadPopup);
ENGINE_COMPONENT(TournamentRewardPopup);

namespace {
constexpr char rewardHudKey[] = "TournamentRewardPopup";
}  // namespace

void TournamentStartPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("InfoButton", InfoButton);
  a("PlayButton", PlayButton);
  a("tournamentTime", tournamentTime);
}

void TournamentStartPopup::OnStart() {
  tournamentTime->Set(tournaments->GetRemainingTime());
  signalBus->Subscribe<TournamentFinishedSignal>(this, [this](auto&) { Close(); });
  OnTap(CloseButton, &TournamentStartPopup::Close);
  OnTap(InfoButton, [this] { popupManager->Show<TournamentInfoPopup>(); });
  OnTap(PlayButton, &TournamentStartPopup::PlayButtonClick);
}

void TournamentStartPopup::PlayButtonClick() {
  LogManager::LogAction(LogConstants::TOURNAMENT_JOIN_POPUP_PLAY, 0);
  Close();
  // What follows outlives this popup, so it belongs to the popup manager and the lives.
  PopupManager& popups = *popupManager;
  const LifeManager& lives = *lifeManager;
  const auto common = dataManager->GetData<NimbCommonData>();
  if (common && common->Name == "default.name") {
    NameEnterPopupData data{.isFirstTime = false};
    data.Callback = engine::Guard(&popups, [&popups, &lives] { OfferLevel(popups, lives); });
    return popups.Queue<NameEnterPopup>(std::move(data));
  }
  OfferLevel(popups, lives);
}

void TournamentStartPopup::OfferLevel(PopupManager& popups, const LifeManager& lives) {
  if (lives.HasLife()) return popups.Show<LevelEnterPopup>()->Init(false);
  PopupData data;
  data.QueuePriority = 100;
  data.Callback = engine::Guard(&popups, [&popups] {
    engine::tween::DelayedCall(&popups, 0.5f, [&popups] {
      popups.Show<LevelEnterPopup>()->Init(false);
    }).SetUnscaled();
  });
  popups.Queue<LivesPopup>(std::move(data));
}

void TournamentStartPopup::OnClose() {
  if (signalBus) signalBus->Unsubscribe<TournamentFinishedSignal>(this);
  BasePopup::OnClose();
}

void TournamentInfoPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("OkButton", OkButton);
}

void TournamentInfoPopup::OnStart() {
  signalBus->Subscribe<TournamentFinishedSignal>(this, [this](auto&) { Close(); });
  OnTap(CloseButton, &TournamentInfoPopup::Close);
  OnTap(OkButton, &TournamentInfoPopup::Close);
}

void TournamentInfoPopup::OnClose() {
  if (signalBus) signalBus->Unsubscribe<TournamentFinishedSignal>(this);
  BasePopup::OnClose();
}

// The loading popup.

// The standings' popup, its lanes and its finish line's animation are built from JSON in the frame that has
// the members' answers, beside the lanes themselves; their parse is done on other threads while the answers
// are on their way, so that the frame only builds them from their trees.
void TournamentDetailLoadPopup::ParseStandingsAhead() {
  engine::Bundle& builtIn = engine::PackedContent::MountBuiltIn();
  builtIn.ParseAhead(engine::TypeName<engine::Template>(), "Popups/TournamentDetailPopup");
  builtIn.ParseAhead(engine::TypeName<engine::Template>(), "Popups/TournamentLane");
  builtIn.ParseAhead(engine::TypeName<engine::StateMachine>(), "TournamentFinishLine");
}

void TournamentDetailLoadPopup::OnStart() {
  if (Data->Parameters.empty()) return Close();
  ParseStandingsAhead();
  Run(BuildStandingsAhead());
  const bool isCurrent = Parameter<bool>(0);
  // The end of the tournament outdates the current standings. The results are what it waits for: at a start
  // after the end they are asked for while the end is still being announced.
  if (isCurrent) signalBus->Subscribe<TournamentFinishedSignal>(this, [this](auto&) { Close(); });
  const MembersPromise answer =
      tournaments->GetTournamentMembers(tournaments->GetTournamentLeaderboardId(), isCurrent);
  answer.promise
      .Then(this,
            [this, answer, isCurrent] {
              if (cancelLoad || IsClosing() || !answer.Members()) return;
              PopupManager& popups = *popupManager;
              Close();
              popups.Show<TournamentDetailPopup>()->Init(answer.Members(), isCurrent);
            })
      .Catch(this, [this](std::exception_ptr) { Close(); });
}

// The popup itself, and what of it is not yet built, a piece a frame while the answers are on their way.
engine::Routine TournamentDetailLoadPopup::BuildStandingsAhead() {
  do {
    co_await engine::NextFrame();
  } while (TournamentDetailPopup::BuildAhead(*popupManager));
}

void TournamentDetailLoadPopup::OnClose() {
  if (signalBus) signalBus->Unsubscribe<TournamentFinishedSignal>(this);
  cancelLoad = true;
  BasePopup::OnClose();
}

// The reward popup.

void TournamentRewardPopup::Fields(engine::Archive& a) {
  a("normalGiftBoxAnimator", normalGiftBoxAnimator);
  a("bronzeGiftBoxAnimator", bronzeGiftBoxAnimator);
  a("silverGiftBoxAnimator", silverGiftBoxAnimator);
  a("goldGiftBoxAnimator", goldGiftBoxAnimator);
  a("rewardsArea", rewardsArea);
  a("OpenTitle", OpenTitle);
  a("RewardTitle", RewardTitle);
}

void TournamentRewardPopup::Init(int rank, engine::Ref<engine::RectTransform> giftObject,
                                 const RewardPack* rewardPack) {
  _rank = rank;
  _originalGiftObjectRt = giftObject;
  _rewardPack = rewardPack;
  if (_rewardPack) exchange->CommitExchanges(_rewardPack->Rewards, LogConstants::TOURNAMENT_REWARD);
}

void TournamentRewardPopup::OnStart() {
  for (const auto& box :
       {normalGiftBoxAnimator, bronzeGiftBoxAnimator, silverGiftBoxAnimator, goldGiftBoxAnimator})
    box->node->SetActive(false);
  giftBoxAnimator = _rank == 1   ? goldGiftBoxAnimator
                    : _rank == 2 ? silverGiftBoxAnimator
                    : _rank == 3 ? bronzeGiftBoxAnimator
                                 : normalGiftBoxAnimator;
  giftBoxAnimator->node->SetActive(true);
  // The box comes from the gift of the player's lane.
  if (_originalGiftObjectRt) {
    const engine::Vec3 target = giftBoxAnimator->node->Position();
    giftBoxAnimator->node->SetPosition(_originalGiftObjectRt->node->Position());
    engine::tween::Move(giftBoxAnimator->node, target, 0.5f);
  }

  signalBus->Fire(HudDisplaySignal::CreateHideAll(rewardHudKey));
  if (characters) {
    characters->HideCharacters(rewardHudKey);
    isHolding = true;
  }
  if (_rewardPack) {
    // The pack, in the journal since it was handed over, and the end of the tournament reach the disk
    // together, so that a kill now pays it once.
    dataManager->SaveNow();
    rewardsArea->Init(_rewardPack->Rewards, LogConstants::TOURNAMENT_REWARD);
  }
  rewardsArea->node->SetActive(false);  // until the box opens
  isOpening = true;
}

void TournamentRewardPopup::PlayShowAnimation(engine::Action<> callback) {
  BasePopup::PlayShowAnimation(engine::Guard(this, [this, callback]() mutable {
    OnEnterAnimationFinish();
    engine::CallOnce(callback);
  }));
}

void TournamentRewardPopup::Click() {
  if (isOpening || isClosing || IsClosing()) return;
  if (!isGiftOpened) {
    isGiftOpened = true;
    giftBoxAnimator->Play("GiftExit");
    if (const auto animator = node->Get<engine::Animator>(); animator && animator->HasState("GiftExit"))
      animator->Play("GiftExit");
    // The popup shows what the box held, and says so, as the box bursts: what its clip left out would go back
    // to the template's look as the clip ends.
    engine::tween::DelayedCall(this, 0.35f, [this] {
      rewardsArea->node->SetActive(true);
      if (OpenTitle) OpenTitle->SetActive(false);
      if (RewardTitle) RewardTitle->SetActive(true);
    }).SetUnscaled();
    engine::tween::DelayedCall(this, 1, [this] { isGiftShown = true; }).SetUnscaled();
    return;
  }
  if (!isGiftShown) return;
  isClosing = true;
  rewardsArea->PlayEndAnimation();
  Close();
  // The signal bus belongs to the project, which outlives the popup manager's delay.
  engine::SignalBus* bus = &*signalBus;
  engine::tween::DelayedCall(popupManager.GetRef(), 0.5f, [bus] {
    bus->Fire(HudDisplaySignal::CreateShowAll(rewardHudKey));
  }).SetUnscaled();
}

void TournamentRewardPopup::OnClose() {
  BasePopup::OnClose();
  if (!isHolding) return;
  isHolding = false;
  if (characters) characters->ShowCharacters(rewardHudKey);
  if (!isClosing) signalBus->Fire(HudDisplaySignal::CreateShowAll(rewardHudKey));
}

}  // namespace quimbrell
