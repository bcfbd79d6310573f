/*
 * Shows a pie that loses a slice to each hit and, at its end, sends off two things: the pie flies
 * to its goal and a rainbow lands on the board. The destroy animation sets the pace through its
 * events, which slide the plate away and release the pie and the rainbow. The rainbow's square is
 * chosen and locked before that animation starts and stays locked until the landing, where the
 * drop is created. SetModel puts the moving parts back at rest.
 */
#include "engine/animation/Tween.h"
#include "match3/model/blocks/BlockController.h"
#include "match3/model/blocks/ThrownPiece.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/level/LevelLife.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/blocks/BlockAnimationComponents.h"
#include "match3/view/common/Effects.h"

namespace Match3 {
namespace {

namespace tween = engine::tween;

// Loses a slice to each hit. With the last, the pie flies to its goal and a rainbow onto the board.
class PieBlockController : public BlockController {
 public:
  void Fields(engine::Archive& a) override {
    BlockController::Fields(a);
    a("animationComponent", animationComponent);
    a("pieTweenObject", pieTweenObject);
    a("rainbowTweenObj", rainbowTweenObj);
    a("rainbowTweenRootObj", rainbowTweenRootObj);
    a("baseTweenObj", baseTweenObj);
    a("powerUpCreateParticle", powerUpCreateParticle);
  }

  void SetModel(BlockModel* model) override {
    BlockController::SetModel(model);
    for (const auto& [part, home] : movingParts) {
      part->SetActive(false);
      part->localPosition = home;
    }
    Play(fmt::format("Idle{}", model->durability));
  }

  void AnimateDecrease(DropType) override {
    const int left = blockModel->durability;
    // The clip is named after the step, so with 3 left it is Decrease4-3. At 0 nothing plays here,
    // because AnimateDestroy plays Decrease1-0 itself.
    if (left > 0) PlayTracked(fmt::format("Decrease{}-{}", left + 1, left), "PieDecrease", 0.2f, nullptr);
  }

  void AnimateDestroy(engine::Action<> startFall, engine::Action<> onComplete) override {
    const std::vector<SquareModel*> candidates = StateManager::Instance->RandomPowerUpPositions();
    const SquarePosition target = candidates.empty() ? blockModel->mainPosition : candidates.front()->pos;
    const std::string label = "PieBlockRainbow" + blockModel->mainPosition.Label();
    // The rainbow leaves only at a later animation event, so its square is reserved now, while the
    // choice still holds.
    BoardManager::Instance->LockSquare(target, label);
    const std::string key = AnimationTracker::Instance->RegisterAnimation(node, "PieDestroy");

    // The tracker entry is dropped before onComplete runs, so whoever is told of the end no longer
    // finds this animation registered.
    PlayDestroy("Decrease1-0", *animationComponent, std::move(startFall),
                [key, onComplete = std::move(onComplete)] {
                  AnimationTracker::Instance->UnregisterAnimation(key);
                  onComplete();
                });
    animationComponent->RegisterStartHideBaseEvent([this] {
      // The plate has a node of its own that shows only while it slides. SetModel returns it to
      // its place.
      baseTweenObj->SetActive(true);
      SlideAway(baseTweenObj, [this] { baseTweenObj->SetActive(false); });
    });
    animationComponent->RegisterRainbowReleaseEvent([this, target, label] { ThrowRainbow(target, label); });
    animationComponent->RegisterPieReleaseEvent([this] {
      // Hiding the node leaves its position intact, so the goal flight can take over from the same
      // point.
      pieTweenObject->SetActive(false);
      TargetManager::Instance->CreateTween(pieTweenObject->Position(), TargetType::Pie);
    });
  }

  void AnimateClick() override {
    if (!destroyCalled) Play(fmt::format("Click{}", blockModel->durability));
  }

 private:
  void OnAwake() override {
    // The places at rest are taken on waking, before any flight has moved the parts. SetModel
    // relies on them to undo the last flight.
    for (const auto& part : {pieTweenObject, rainbowTweenObj, baseTweenObj})
      movingParts.emplace_back(part, part->localPosition);
  }

  void ThrowRainbow(SquarePosition target, const std::string& lockLabel) {
    const PieBlockAnimationComponent& tuning = *animationComponent;
    const engine::Vec3 start = rainbowTweenObj->Position();
    const engine::Vec3 end = WorldPositionOf(target);
    // Close to the cube root, so far throws are not much slower: distance 1 gives a reach of 1,
    // distance 8 about 2, hence only twice the time.
    const float reach = std::pow(glm::distance(start, end), 0.33f);
    const float duration = reach / tuning.rainbowTweenBaseSpeed;
    rainbowTweenObj->SetActive(true);

    const auto rise = [&](float height, float seconds) {
      return tween::LocalMove(rainbowTweenRootObj, {0, height, 0}, seconds, engine::AxisY);
    };
    // Longer flights hop lower: a reach of 1 peaks at 0.75 and a reach of 2 at 0.5. The two parts
    // take 0.99 of the duration, so the hop has settled just before the landing.
    engine::Sequence(rainbowTweenRootObj)
        .Append(rise(1 - 0.25f * reach, 0.66f * duration).SetEase(engine::Ease::OutSine))
        .Append(rise(0, 0.33f * duration).SetEase(engine::Ease::InSine));

    // Flights downward use the mirrored eases on both axes. The moves last equally long, so the
    // horizontal one can carry the landing.
    const bool isDownward = start.y > end.y;
    tween::Move(rainbowTweenObj, end, duration, engine::AxisY)
        .SetEase(isDownward ? tuning.yMirrorEaseType : tuning.yEaseType);
    tween::Move(rainbowTweenObj, end, duration, engine::AxisX)
        .SetEase(isDownward ? tuning.xMirrorEaseType : tuning.xEaseType)
        .OnComplete(LevelLife::Owner(), [this, target, lockLabel] {
          BoardManager::Instance->UnlockSquare(target, lockLabel);
          CreateRainbow(target);
          rainbowTweenObj->SetActive(false);
        });
  }

  void CreateRainbow(SquarePosition position) {
    SpawnEffect(powerUpCreateParticle, WorldPositionOf(position));
    const auto create = [&] { DropManager::Instance->CreateDrop(position, DropType::Rainbow, true); };
    LandThrownPiece(position, create, "PieBlockRainbowAnimation", 0.5f);
  }

  engine::Ref<PieBlockAnimationComponent> animationComponent;
  engine::Ref<engine::Node> pieTweenObject;  // where the pie's flight begins
  engine::Ref<engine::Node> rainbowTweenObj;
  engine::Ref<engine::Node> rainbowTweenRootObj;  // inside that one, and hopping
  engine::Ref<engine::Node> baseTweenObj;         // the plate
  std::shared_ptr<engine::Template> powerUpCreateParticle;
  std::vector<std::pair<engine::Ref<engine::Node>, engine::Vec3>> movingParts;  // with their places at rest
};

ENGINE_COMPONENT(PieBlockController);

}  // namespace

}  // namespace Match3
