#pragma once

#include "core/popups/BasePopup.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class CharacterManager;
class DataManager;
class ExchangeManager;
class LifeManager;
class RewardsArea;
class SimpleTimeUI;
class TournamentManager;
struct RewardPack;

// Invites the player to play for the running tournament.
class TournamentStartPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

  void PlayButtonClick();

 private:
  void OnStart() override;
  // The level entry once the player has a name, or the lives when they have none.
  static void OfferLevel(PopupManager& popups, const LifeManager& lives);

  engine::Inject<TournamentManager> tournaments;
  engine::Inject<DataManager> dataManager;
  engine::Inject<LifeManager> lifeManager;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<engine::Button> CloseButton, InfoButton, PlayButton;
  engine::Ref<SimpleTimeUI> tournamentTime;
};

// The rules of the tournament.
class TournamentInfoPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 private:
  void OnStart() override;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<engine::Button> CloseButton, OkButton;
};

// Fetches the standings, then opens them: parameter 0 is true for the running tournament and false for the
// results of the finished one.
class TournamentDetailLoadPopup : public BasePopup {
 public:
  static constexpr int QueueOrder = 850;  // of the results

  void OnClose() override;
  void OnEscapePressed() override {}

 private:
  void OnStart() override;
  static void ParseStandingsAhead();
  engine::Routine BuildStandingsAhead();

  engine::Inject<TournamentManager> tournaments;
  engine::Inject<engine::SignalBus> signalBus;
  bool cancelLoad = false;
};

// Opens the gift box of the player's place and pays its pack. The rewards are in the journal from the
// hand-over on.
class TournamentRewardPopup : public BasePopup, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;
  // Before it starts: the place, the lane's gift that the box flies from, and what it holds, which is
  // committed at once.
  void Init(int rank, engine::Ref<engine::RectTransform> giftObject, const RewardPack* rewardPack);

  void PlayShowAnimation(engine::Action<> callback) override;
  void OnPointerClick(const engine::PointerEvent&) override { Click(); }
  void OnOutsideClick() override { Click(); }
  void OnEscapePressed() override { Click(); }
  void OnEnterAnimationFinish() { isOpening = false; }
  void OnClose() override;

 private:
  void OnStart() override;
  void Click();

  engine::Inject<ExchangeManager> exchange;
  engine::Inject<DataManager> dataManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CharacterManager> characters;

  engine::Ref<engine::Animator> normalGiftBoxAnimator, bronzeGiftBoxAnimator, silverGiftBoxAnimator,
      goldGiftBoxAnimator;
  engine::Ref<RewardsArea> rewardsArea;
  // The titles before and after the box opens; either may be absent.
  engine::Ref<engine::Node> OpenTitle, RewardTitle;

  int _rank = 0;
  engine::Ref<engine::Animator> giftBoxAnimator;
  engine::Ref<engine::RectTransform> _originalGiftObjectRt;
  const RewardPack* _rewardPack = nullptr;
  bool isGiftOpened = false;
  bool isGiftShown = false;
  bool isOpening = false;
  bool isClosing = false;
  bool isHolding = false;
};

}  // namespace quimbrell
