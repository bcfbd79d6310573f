/*
 * Runs the view of a machine that throws one ice cream onto the board for each hit. It stocks two
 * kinds and picks the coming one ahead: SetModel draws the first from the spawn pattern, and a hit
 * throws the waiting one and draws the next. A throw locks its target square, counts as in flight
 * and is tracked as an animation until its tween ends; then the square is unlocked and the
 * obstacle is created there. A bar shows the share of durability left.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Pool.h"
#include "match3/model/blocks/BlockController.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/blocks/ThrownPiece.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/gravity/SpawnPatternModel.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/blocks/BlockAnimationComponents.h"
#include "match3/view/blocks/BlockItems.h"

namespace Match3 {
namespace {

namespace tween = engine::tween;

constexpr float FullBarHeight = 1.12f;

// Gives a reference, so that Throw can raise the count at the start and lower it at the landing.
// Any kind but IceCream1 counts as special.
int& InFlight(ObstacleType kind) {
  TargetManager& targets = *TargetManager::Instance;
  return kind == ObstacleType::IceCream1 ? targets.activeIceCreamTweenAmount
                                         : targets.activeIceCreamSpecialTweenAmount;
}

void CreateIceCream(SquarePosition position, ObstacleType kind) {
  const auto create = [&] { ObstacleManager::Instance->CreateObstacle(position, kind); };
  LandThrownPiece(position, create, "IceCreamMachine" + engine::EnumName(kind) + "Animation", 0.1f);
}

// Throws an ice cream onto the board for each hit.
class IceCreamMachineBlockController : public BlockController {
 public:
  void Fields(engine::Archive& a) override {
    BlockController::Fields(a);
    a("animationComponent", animationComponent);
    a("iceCream", iceCream);
    a("iceCreamTween", iceCreamTween);
    a("barTween", barTween);
  }

  void SetModel(BlockModel* model) override {
    BlockController::SetModel(model);
    createCalled = false;
    // The full count is the scale for the bar, so it has to be read before the first hit lowers
    // the durability.
    maxDurability = model->durability;
    barTween->size.y = FullBarHeight;
    currentObstacleType = PatternPopItem();
    Play("Idle");
    Play(engine::EnumName(currentObstacleType) + "Idle");
  }

  void AnimateDecrease(DropType) override {
    LowerBar();
    // The throw takes its ice cream off the stock before the next one is drawn, so the draw sees
    // what is really left.
    Throw(currentObstacleType, ChooseTarget());
    currentObstacleType = PatternPopItem();

    Play(engine::EnumName(currentObstacleType) + "Create");
    createCalled = true;
    animationComponent->RegisterAnimationCompleteEvent([this] { createCalled = false; });
  }

  void AnimateDestroy(engine::Action<> startFall, engine::Action<> onComplete) override {
    // The bar's tween writes to this machine's sprite, so it is stopped before the machine goes.
    barSequence.Kill();
    PlayDestroy("Destroy", *animationComponent, std::move(startFall), std::move(onComplete));
  }

  void AnimateClick() override {
    // A click would otherwise play over the refill or the destroy animation.
    if (destroyCalled || createCalled) return;
    animator->SetInt("type", static_cast<int>(currentObstacleType));  // so that it keeps showing
    Play("Click");
  }

 private:
  // Slot 0 holds the plain ones and slot 1 the special ones, the order in which the factory fills
  // itemAmounts.
  int& AmountOf(ObstacleType kind) {
    return blockModel->itemAmounts[kind == ObstacleType::IceCream1 ? 0 : 1];
  }

  // The kind that the pattern asks for, or the other when that has run out.
  ObstacleType PatternPopItem() {
    ObstacleType asked = ObstacleType::IceCream1;
    ObstacleType other = ObstacleType::IceCreamSpecial1;
    // One pattern item is used up by each draw, even if its kind has run out: with amounts {0, 2}
    // and a pattern asking for IceCream1, the result is IceCreamSpecial1.
    if (blockModel->spawnPatternModel->PopItem().obstacleType != asked) std::swap(asked, other);
    return AmountOf(asked) > 0 ? asked : other;
  }

  SquarePosition ChooseTarget() const {
    const std::vector<SquareModel*> candidates = StateManager::Instance->RandomPowerUpPositions();
    if (candidates.empty()) return blockModel->mainPosition;
    // Takes the first candidate that does not opt out of machine throws. If they all do, the first
    // candidate is used anyway, so that the hit still yields its ice cream.
    const auto welcome = std::ranges::find(candidates, false, &SquareModel::disableIceCreamMachine);
    return (welcome == candidates.end() ? candidates.front() : *welcome)->pos;
  }

  void LowerBar() {
    // With 3 of 12 hits left, the bar sinks to 3 * 1.12 / 12 = 0.28.
    const float height =
        static_cast<float>(blockModel->durability) * FullBarHeight / static_cast<float>(maxDurability);
    barSequence = tween::Value(this, barTween->size.y, height, animationComponent->barTweenDuration,
                               [this](float value) { barTween->size.y = value; })
                      .SetDelay(animationComponent->barAnimationStartDelay);
  }

  void Throw(ObstacleType kind, SquarePosition target) {
    // The remaining durability makes the key differ between throws of one machine, whose flights
    // may overlap.
    const std::string key = AnimationTracker::Instance->RegisterAnimation(
        node, fmt::format("IceCreamMachineDecrease{}", blockModel->durability));
    const std::string label = "IceCreamMachine" + blockModel->mainPosition.Label();
    BoardManager::Instance->LockSquare(target, label);
    --AmountOf(kind);
    ++InFlight(kind);

    const auto flying = engine::Pool::Of(iceCreamTween)
                            ->Spawn(iceCream->Position(), BlockManager::Instance->itemTransformRoot);
    flying->Get<IceCreamTweenAnimationComponent>()->SetSprite(kind);
    // The callback captures only values and nothing of this machine, which may be gone before its
    // last ice cream lands.
    Fly(flying, target).OnComplete(LevelLife::Owner(), [=] {
      BoardManager::Instance->UnlockSquare(target, label);
      AnimationTracker::Instance->UnregisterAnimation(key);
      --InFlight(kind);
      engine::Pool::Despawn(flying);
      CreateIceCream(target, kind);
    });
  }

  // Gives the tween whose end is the landing.
  engine::Tween Fly(engine::Ref<engine::Node> flying, SquarePosition target) const {
    const IceCreamMachineAnimationComponent& tuning = *animationComponent;
    const engine::Vec3 start = flying->Position();
    const engine::Vec3 end = WorldPositionOf(target);
    // The time grows with the square root of the distance, as in constant acceleration from rest:
    // distance 8 at speed 4 takes 2 seconds, distance 32 takes 4.
    const float duration = std::sqrt(2 * glm::distance(start, end) / tuning.tweenSpeed);

    // Near the top of the board it hops lower, to stay in view.
    const bool hasHeadroom = target.row < BoardManager::Instance->ActiveArea().endPosition.row - 2;
    // The hop depends on the sideways distance: 4 units give a height of 2, or 1 near the top, and
    // a throw straight up or down has none.
    const engine::Vec3 peak(0, std::abs(end.x - start.x) * (hasHeadroom ? 0.5f : 0.25f), 0);
    const float rising = duration * tuning.rootDurationPercentage;
    const auto root = flying->Get<IceCreamTweenAnimationComponent>()->Root;
    // The flying node comes from a pool and may still carry the offset and scale of its last
    // flight.
    root->localPosition.y = 0;
    root->localScale = engine::Vec3(0.8f);
    // The rise and the fall add up to the whole duration, so the root is back at its node's height
    // on landing.
    engine::Sequence(root)
        .Append(tween::LocalMove(root, peak, rising, engine::AxisY).SetEase(tuning.yFirstEaseType))
        .Append(tween::LocalMove(root, engine::Vec3(0), duration - rising, engine::AxisY)
                    .SetEase(tuning.ySecondEaseType));
    tween::Scale(root, engine::Vec3(1), duration).SetEase(tuning.scaleEaseType);

    // Each axis has its own ease, which bends the path. A downward throw swaps the two eases. Both
    // moves last equally long, so the end of the vertical one can stand for the landing.
    const bool isDownward = start.y > end.y;
    tween::Move(flying, end, duration, engine::AxisX)
        .SetEase(isDownward ? tuning.yEaseType : tuning.xEaseType);
    return tween::Move(flying, end, duration, engine::AxisY)
        .SetEase(isDownward ? tuning.xEaseType : tuning.yEaseType);
  }

  engine::Ref<IceCreamMachineAnimationComponent> animationComponent;
  engine::Ref<engine::Node> iceCream;  // the one that waits in the machine
  std::shared_ptr<engine::Template> iceCreamTween;
  engine::Ref<engine::SpriteRenderer> barTween;  // shows how many are left

  ObstacleType currentObstacleType = ObstacleType::IceCream1;
  bool createCalled = false;  // it is refilling
  int maxDurability = 1;
  engine::Tween barSequence;
};

ENGINE_COMPONENT(IceCreamMachineBlockController);

}  // namespace

}  // namespace Match3
