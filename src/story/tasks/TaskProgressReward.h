#pragma once

#include <vector>

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Animator;
class Button;
class Label;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class CharacterManager;
class ExchangeManager;
class ExtendedQuestManager;
class LocalizedLabelUI;
class RewardsArea;

// A gift that the episode's progress bar reached: its rewards, their log reason and where on the bar it sat.
struct ProgressGift {
  std::vector<ExchangeData> rewards;
  int logReason = 0;
  engine::Vec3 position{0};
};

// A gift marker on the episode's progress bar. When the bar passes it, the tasks popup closes and the gift
// opens from where the marker stood; it fires at most once for each opening of the tasks popup.
class TaskProgressReward : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Init(int initialValue, std::vector<ExchangeData> rewards, int logReason);
  bool CanActivateForValue(float percentage) const;
  // Commits the gift's rewards to the journal, once, when the episode's progress has passed the marker: in
  // the frame whose save holds the quests accepted, where the gift opens only once the bar has filled.
  void Reach(float percentage);
  void ValueChanged(float percentage);

  int RequiredPercentage = 25;

 private:
  engine::Inject<PopupManager> popupManager;
  engine::Inject<ExchangeManager> exchangeManager;
  bool isCommitted = false;
  int _initialValue = 0;
  std::vector<ExchangeData> _rewards;
  int _logReason = 0;
};

// Opens a gift of the episode's progress: a tap opens the box, a second one collects the rewards. A gift
// reached while another shows waits for that one to close, and then opens in its turn.
class TaskProgressRewardPopup : public BasePopup, public engine::PressHandler {
 public:
  static constexpr char HudKey[] = "TaskProgressRewardPopup";
  static constexpr float OpeningSeconds = 1;

  // Shows the gift now, or after the one that is open.
  static void Offer(PopupManager& popups, ProgressGift gift);

  void Fields(engine::Archive& a) override;

  void Init(std::vector<ExchangeData> rewards, int logReason, engine::Vec3 giftPosition);
  void OnEnterAnimationFinish() { isOpening = false; }
  // Its own states, without the sounds that other popups make: the gift box makes its own.
  void PlayShowAnimation(engine::Action<> callback) override;
  void PlayHideAnimation(engine::Action<> callback) override;
  void OnEscapePressed() override { OnPointerClick({}); }
  void OnOutsideClick() override { OnPointerClick({}); }
  void OnPointerClick(const engine::PointerEvent&) override;
  void OnClose() override;

  bool IsGiftOpened() const { return isGiftOpened; }
  bool IsGiftShown() const { return isGiftShown; }
  const std::vector<ExchangeData>& Rewards() const { return _rewards; }
  int LogReason() const { return _logReason; }

  engine::Ref<RewardsArea> rewardsArea;
  engine::Ref<engine::Animator> giftBoxAnimator;
  engine::Ref<LocalizedLabelUI> Hint;  // what a tap does now

 private:
  void OnStart() override;
  void PlayState(const std::string& state, engine::Lifetime& wait, engine::Action<> callback);

  engine::Inject<ExchangeManager> exchangeManager;
  engine::InjectOptional<CharacterManager> characterManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<ExtendedQuestManager> storyQuests;  // hosts the waits that outlive the popup

  bool isGiftOpened = false;
  bool isGiftShown = false;
  bool isOpening = true;
  bool isClosing = false;
  bool holdsCharacters = false;
  std::vector<ExchangeData> _rewards;
  int _logReason = 0;
  engine::Vec3 _giftPosition{0};
  std::vector<ProgressGift> following;  // reached while this one showed
  engine::Lifetime enterWait, exitWait;
};

// A developer's overlay of the cutscene editor that shows which command of a task's scene it stands at. Its
// buttons are there to be pressed and do nothing yet.
class TaskProgressCanvasController : public engine::Component {
 public:
  static constexpr char CommandPrefix[] = "Command : ";

  void Fields(engine::Archive& a) override;
  void ResetCanvas();
  void OnClickNextCommand() {}
  void OnClickReset() {}
  void OnClickJumpToCommand() {}

  int CurrentTaskCommandIndex() const { return currentTaskCommandIndex; }
  bool IsEnabled() const { return isEnabled; }

  engine::Ref<engine::Label> CurrentCommandIndex, JumpCommandIndex;
  engine::Ref<engine::Button> NextCommand, ResetButton;

 private:
  void OnStart() override;
  void ShowIndex();

  int currentTaskCommandIndex = -1;
  bool isEnabled = true;
};

}  // namespace quimbrell
