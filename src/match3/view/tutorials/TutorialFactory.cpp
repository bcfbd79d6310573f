/*
 * Implements the kinds of tutorial step and creates the right one for a level's model. A step's
 * Start puts up its overlays, its permission methods tell the board what the player may do, and an
 * action report, a tap or a timer leads to Finish, which hides the step and calls onComplete. The
 * shared base does the drawing and the ending; the kinds differ in what they allow, what they show
 * and what ends them. Overlays belong to all steps together, so a step works on whatever state the
 * fade and the bubble are in.
 */
#include "match3/view/tutorials/TutorialFactory.h"

#include <numbers>

#include "app/TutorialManager.h"
#include "core/localization/LocalizationManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/scene/Scenes.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/level/LevelModel.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/view/tutorials/TutorialBubbleController.h"
#include "match3/view/tutorials/TutorialFadeController.h"
#include "match3/view/tutorials/TutorialPointers.h"
#include "session/boosters/Match3BoosterItem.h"
#include "session/progress/MetricsManager.h"

namespace Match3 {
namespace {

// What all kinds share. Unless a kind says otherwise, it allows nothing.
class Step : public ITutorial, public std::enable_shared_from_this<Step> {
 public:
  // Model and overlays are kept as copies, so the caller's need not outlive the step.
  Step(const TutorialModel& model, const TutorialOverlays& overlays, engine::Action<> onComplete)
      : model(model), ui(overlays), onComplete(std::move(onComplete)) {}

  bool IsDoubleClickActionAllowed(SquarePosition) const override { return false; }
  bool IsSwapActionAllowed(SquarePosition, SquarePosition) const override { return false; }
  bool IsClickActionAllowed(SquarePosition) const override { return false; }
  bool IsBoosterSelectionAllowed() const override { return false; }

 protected:
  // A level that names no square gets (1, 1).
  SquarePosition Primary() const { return model.primaryPosition.value_or(SquarePosition::New(1, 1)); }
  SquarePosition Secondary() const { return model.secondaryPosition.value_or(SquarePosition::New(1, 1)); }

  // Holes in the fade add up until TutorialFadeController::Clear, so a step that changes its lit
  // squares has to clear before calling this again.
  void ShowFade() const {
    ui.fade->MaskBoard(model.squarePositions);
    ui.fade->ShowFade(model.highlightMoves, model.highlightTargets);
  }

  void ShowBubble() const { ShowBubble(model.bubbleTranslationKey); }
  void ShowBubble(const std::string& key) const {
    // The text goes in before placing, because the search measures the bubble.
    ui.bubble->SetText(localization->GetLocalizedString(key));
    PlaceBubble();
    ui.bubble->ShowBubble();
  }

  // The level gives the place, as seen on a wide screen. The bubble moves from it to keep off the board and
  // the panels at its sides where there is room for that; a step that darkens the board may otherwise
  // cover squares that it leaves dark, and one that lets the player play may take a narrower shape. Where
  // neither leaves room it may cover the goals' panel below the level's ribbon, and only where that leaves
  // none either the rest of the side's panels; it never covers what the step lights up.
  void PlaceBubble() const {
    const engine::Vec2 preferred = model.bubblePosition.value_or(engine::Vec2(0));
    const bool darkens = ShowsFade();
    // Depends on what the fade controller has already done: the top of the goals is known only
    // after ShowFade, and the hammer's button counts only after MaskHammer. Steps that darken the
    // board therefore do so before showing the bubble.
    const std::vector<engine::Rect> lit = ui.fade->LitHud(model.highlightMoves, model.highlightTargets);
    std::vector<engine::Rect> named = lit;
    if (const engine::Ref<engine::Node> ribbon = engine::Scenes::FindNode("GoalsPanel/levelNameView"))
      named.push_back(ribbon->Get<engine::RectTransform>()->WorldRect());
    // The hammers and the settings button stand in a column of their own on the right.
    if (const engine::Ref<engine::Node> right = engine::Scenes::FindNode("BoosterCanvas/SettingsPanel"))
      named.push_back(right->Get<engine::RectTransform>()->WorldRect());
    std::vector<engine::Rect> side = named;
    side.push_back(ui.fade->LeftPanel());
    const std::vector<engine::Rect> board = SquareRects(BoardSquares());
    const std::vector<engine::Rect> shown = SquareRects(model.squarePositions);
    // What must stay uncovered once the whole board cannot be: a darkening step protects only its
    // own squares, any other step still protects every square.
    const std::vector<engine::Rect>& open = darkens ? shown : board;
    // The demands are loosened one call at a time, and lit is contained in named, which is
    // contained in side. Each call first returns the bubble to the wanted place and its own shape,
    // so a failed try leaves no trace. The last answer is ignored, since a failure there leaves
    // the bubble at the wanted place.
    if (ui.bubble->PlaceClearOf(preferred, board, side, !darkens)) return;
    if (darkens && ui.bubble->PlaceClearOf(preferred, shown, side, false)) return;
    if (ui.bubble->PlaceClearOf(preferred, open, named, !darkens)) return;
    ui.bubble->PlaceClearOf(preferred, open, lit, !darkens);
  }

  // Whether the step darkens the board while its bubble shows.
  virtual bool ShowsFade() const { return true; }

  static std::vector<SquarePosition> BoardSquares() {
    std::vector<SquarePosition> squares;
    for (const SquareModel* square : BoardManager::Instance->SquaresInPlay()) {
      // Gaps in the board are left out, so the bubble may cover them.
      if (square->type != SquareType::None) squares.push_back(square->pos);
    }
    return squares;
  }

  static std::vector<engine::Rect> SquareRects(const std::vector<SquarePosition>& squares) {
    std::vector<engine::Rect> rects;
    rects.reserve(squares.size());
    for (const SquarePosition square : squares) {
      const engine::Vec2 middle(WorldPositionOf(square));
      // A square is one world unit wide: with its middle at (3, 2) it spans 2.5 to 3.5 across and
      // 1.5 to 2.5 up.
      rects.push_back({middle - 0.5f, middle + 0.5f});
    }
    return rects;
  }

  void ShowBubbleToTap(engine::Action<> onTap) const {
    if (model.highlightMoves) ShowArrow(ui.fade->movesAreaRef->Position() + engine::Vec3(0.2f, 0.1f, 0), -90);
    ShowBubble();
    ui.bubble->EnableContinueIcon();
    // The tap belongs to pending, as do the delayed calls in After, so Finish drops them together
    // by renewing it.
    ui.bubble->RegisterClick(pending, std::move(onTap));
  }

  engine::Vec3 ArrowTarget() const {
    // Converting to whole numbers cuts off any fraction, so 2.9 becomes square 2. Without a
    // position the arrow points at (0, 0), unlike the (1, 1) used for Primary.
    const glm::ivec2 square = model.arrowPosition.value_or(engine::Vec2(0));
    return WorldPositionOf(SquarePosition::New(square.x, square.y));
  }

  float ArrowAngle() const { return static_cast<float>(model.arrowAngle); }

  void ShowArrow(engine::Vec3 at, float angle) const {
    ui.arrow->SetPosition(at);
    ui.arrow->SetRotation(angle);
    ui.arrow->ShowArrow();
  }

  // The hand starts on the secondary square and moves to the primary one.
  void ShowSwapHand() const {
    ui.swapHand->SetPosition(WorldPositionOf(Secondary()));
    ui.swapHand->SetSwapToPosition(WorldPositionOf(Primary()));
    ui.swapHand->SetRotation(ArrowAngle());
    ui.swapHand->ShowSwapHand();
  }

  void ShowDoubleClickHand() const {
    ui.doubleClickHand->SetPosition(ArrowTarget());
    ui.doubleClickHand->SetRotation(ArrowAngle());
    ui.doubleClickHand->ShowDoubleClickHand();
  }

  void After(float seconds, engine::Action<> callback) const {
    engine::tween::DelayedCall(pending, seconds, std::move(callback));
  }

  // The first call drops whatever is still pending, hides the step and reports. Later ones do nothing.
  void Finish(float delay = 0) {
    // Several things can end the same step, such as a tap and a timer; the flag lets only the
    // first of them report.
    if (std::exchange(done, true)) return;
    // Must come before the report is scheduled, which uses the same lifetime and would be dropped
    // with the rest.
    pending.Renew();
    Hide();
    const auto report = [this] {
      // onComplete is a member, so without this reference the step could be destroyed while its
      // own callback is still running.
      const auto kept = shared_from_this();  // the manager lets go of it
      onComplete();
    };
    delay > 0 ? After(delay, report) : report();
  }

  // Empty by default: a kind that does not override it, such as TutorialClickToContinue or
  // HammerStep, leaves its fade and bubble up when it finishes.
  virtual void Hide() {}

  const TutorialModel model;
  const TutorialOverlays ui;
  bool done = false;

 private:
  engine::Inject<quimbrell::LocalizationManager> localization;
  engine::Action<> onComplete;
  engine::Lifetime pending;
};

// Guided steps allow one action, and message steps none.

constexpr float guidedReportDelay = 0.5f;

// Asks for one swap between two given squares.
class TutorialSwap : public Step {
 public:
  using Step::Step;

  void Start() override {
    ShowFade();
    ShowSwapHand();
    ShowBubble();
  }
  bool IsSwapActionAllowed(SquarePosition a, SquarePosition b) const override {
    // Either direction counts, but not a square with itself. Testing done blocks a second swap
    // during the half second between hiding and reporting.
    return !done && a != b && IsClickActionAllowed(a) && IsClickActionAllowed(b);
  }
  bool IsClickActionAllowed(SquarePosition at) const override { return at == Primary() || at == Secondary(); }
  void OnBoardSwapAction() override { Finish(guidedReportDelay); }
  void MockUserInput() override {
    // The second argument is the offset from the first square: from (3, 4) to (4, 4) it is (1, 0).
    PlayerControlManager::Instance->OnSwap(Primary(), Secondary() - Primary());
  }

 private:
  void Hide() override {
    ui.fade->HideFade();
    ui.swapHand->HideSwapHand();
    ui.bubble->HideBubble();
  }
};

class TutorialDoubleClick : public Step {
 public:
  using Step::Step;

  void Start() override {
    ShowFade();
    ShowDoubleClickHand();
    ShowBubble();
  }
  // Only the primary square, and only once: the report comes half a second after the double click,
  // and done refuses another until then.
  bool IsDoubleClickActionAllowed(SquarePosition at) const override { return !done && at == Primary(); }
  void OnBoardDoubleClickAction() override { Finish(guidedReportDelay); }
  void MockUserInput() override { PlayerControlManager::Instance->OnDoubleClick(Primary()); }

 private:
  void Hide() override {
    ui.fade->HideFade();
    ui.doubleClickHand->HideDoubleClickHand();
    ui.bubble->HideBubble();
  }
};

class TutorialClickToContinue : public Step {
 public:
  using Step::Step;

  void Start() override {
    ShowFade();
    ShowBubbleToTap([this] { Finish(); });
  }
  void MockUserInput() override { Finish(); }
};

// First the button, then the square. A player sees it once for each hammer.
template <BoosterType hammer, quimbrell::TutorialDataType flag>
class HammerStep : public Step {
 public:
  using Step::Step;

  void Start() override {
    // Already seen: finishes within Start, with nothing shown.
    if (flags->IsTutorialComplete(flag)) return Finish();
    // Marked as soon as the step appears, not when it is carried out, so a player who leaves
    // halfway does not get it again.
    flags->CompleteTutorial(flag);
    // Lifted before the bubble is shown, so that PlaceBubble counts the button among the things to
    // keep clear.
    const engine::Rect button = ui.fade->MaskHammer(hammer);
    ui.fade->ShowFade(false, false);
    // The buttons stand at the screen's right edge, so the arrow comes from the upper left and stops at the
    // rim.
    const engine::Vec2 upperLeft = engine::Vec2(-1, 1) / std::numbers::sqrt2_v<float>;
    // Half the button's width from its middle, along the diagonal. A button 2 wide centred on (8,
    // 1) gives about (7.29, 1.71).
    const engine::Vec2 rim = button.Center() + upperLeft * (button.Size().x * 0.5f);
    ShowArrow(engine::Vec3(rim, 0), buttonArrowAngle);
    ShowBubble(hammer == BoosterType::Hammer ? "puzzle.tutorial.hammer.button"
                                             : "puzzle.tutorial.rainbowhammer.button");
  }
  // hammerSelectionComplete splits the step in two: before it is set only a booster may be chosen,
  // afterwards only the primary square may be clicked.
  bool IsBoosterSelectionAllowed() const override { return !hammerSelectionComplete; }
  bool IsClickActionAllowed(SquarePosition at) const override {
    return hammerSelectionComplete && at == Primary();
  }
  void OnHammerSelectionAction() override { OnArmed(BoosterType::Hammer); }
  void OnRainbowHammerSelectionAction() override { OnArmed(BoosterType::RainbowHammer); }

  void OnBoardClickAction() override {
    quimbrell::LogManager::LogAction(quimbrell::LogConstants::M3_BOOSTER_TUTORIAL_USE,
                                     static_cast<int>(hammer),
                                     quimbrell::MetricsManager::Instance->GenerateLogExtras());
    Finish();
  }

  // Plays both halves in one call, pressing the button and then using the hammer on the square.
  void MockUserInput() override {
    if (done) return;
    BoosterManager& boosters = *BoosterManager::Instance;
    boosters.HammerButton(hammer)->OnButtonClick();
    hammer == BoosterType::Hammer ? boosters.UseHammerOn(Primary()) : boosters.UseRainbowHammerOn(Primary());
  }

 private:
  void OnArmed(BoosterType armed) {
    // Both hammers report here, so the one this step is not about is ignored.
    if (armed != hammer || done) return;
    // Takes away the first half's fade and gives up the lifted button. It has to come before
    // ShowFade, since clearing also removes board holes and fades everything out.
    ui.fade->Clear();
    ShowFade();
    hammerSelectionComplete = true;
    ShowArrow(ArrowTarget(), ArrowAngle());
    ShowBubble();
  }

  static constexpr float buttonArrowAngle = 45;

  engine::Inject<quimbrell::TutorialManager> flags;
  bool hammerSelectionComplete = false;
};

using TutorialHammer = HammerStep<BoosterType::Hammer, quimbrell::TutorialDataType::HammerTutorial>;
using TutorialRainbowHammer =
    HammerStep<BoosterType::RainbowHammer, quimbrell::TutorialDataType::RainbowHammerTutorial>;

// Allows everything, and ends at whatever the player does first.
class OpenStep : public Step {
 public:
  using Step::Step;

  bool IsDoubleClickActionAllowed(SquarePosition) const override { return true; }
  bool IsSwapActionAllowed(SquarePosition, SquarePosition) const override { return true; }
  bool IsClickActionAllowed(SquarePosition) const override { return true; }
  bool IsBoosterSelectionAllowed() const override { return true; }

  void OnBoardSwapAction() override { Dismiss(); }
  void OnBoardClickAction() override { Dismiss(); }
  void OnBoardDoubleClickAction() override { Dismiss(); }
  void OnHammerSelectionAction() override { Dismiss(); }
  void OnRainbowHammerSelectionAction() override { Dismiss(); }

 protected:
  static constexpr float hintDelay = 3;

  // All the actions above end here, so a kind can change how it closes by overriding this alone.
  virtual void Dismiss() { Finish(); }
};

// A message over a board that stays playable; it goes at a tap, at any action or after four
// seconds.
class TutorialTemporary : public OpenStep {
 public:
  using OpenStep::OpenStep;

  void Start() override {
    ShowBubbleToTap([this] { Dismiss(); });
    // Comes after the bubble is placed, because setting its shape stops any scale animation.
    ui.bubble->ScaleUpBubble();
    HintManager::Instance->EnableHints();
    After(4, [this] { Dismiss(); });
  }

 private:
  // Makes PlaceBubble keep off the whole board and allows the narrower shapes, as the player needs
  // to see the squares.
  bool ShowsFade() const override { return false; }
  // The wait matches the bubble's fade of 0.25 seconds and its shrinking of 0.1 plus 0.15, so both
  // can play out before the step reports.
  void Dismiss() override { Finish(0.25f); }
  void Hide() override {
    ui.bubble->HideBubble();
    ui.bubble->ScaleDownBubble();
  }
};

class TutorialSwapHint : public OpenStep {
 public:
  using OpenStep::OpenStep;

  void Start() override {
    HintManager::Instance->EnableHints();
    // The hand appears only if the player has done nothing for three seconds. An earlier action
    // finishes the step, which drops this call.
    After(hintDelay, [this] { ShowSwapHand(); });
  }

 private:
  void Hide() override { ui.swapHand->HideSwapHand(); }
};

class TutorialDoubleClickHint : public OpenStep {
 public:
  using OpenStep::OpenStep;

  void Start() override {
    HintManager::Instance->EnableHints();
    // Dropped in the same way if the player acts within the three seconds.
    After(hintDelay, [this] { ShowDoubleClickHand(); });
  }

 private:
  void Hide() override { ui.doubleClickHand->HideDoubleClickHand(); }
};

}  // namespace

// Steps are made with make_shared because Finish relies on shared ownership. A caller has to test
// for null before starting the result.
std::shared_ptr<ITutorial> TutorialFactory::Create(const TutorialModel& model,
                                                   const TutorialOverlays& overlays,
                                                   engine::Action<> onComplete) {
  switch (model.type) {
    case TutorialType::Swap:
      return std::make_shared<TutorialSwap>(model, overlays, onComplete);
    case TutorialType::DoubleClick:
      return std::make_shared<TutorialDoubleClick>(model, overlays, onComplete);
    case TutorialType::ClickToContinue:
      return std::make_shared<TutorialClickToContinue>(model, overlays, onComplete);
    case TutorialType::Hammer:
      return std::make_shared<TutorialHammer>(model, overlays, onComplete);
    case TutorialType::RainbowHammer:
      return std::make_shared<TutorialRainbowHammer>(model, overlays, onComplete);
    case TutorialType::Temporary:
      return std::make_shared<TutorialTemporary>(model, overlays, onComplete);
    case TutorialType::SwapHint:
      return std::make_shared<TutorialSwapHint>(model, overlays, onComplete);
    case TutorialType::DoubleClickHint:
      return std::make_shared<TutorialDoubleClickHint>(model, overlays, onComplete);
    default:
      return nullptr;
  }
}

}  // namespace Match3
