#pragma once

#include "engine/content/Template.h"
#include "engine/input/PointerHandlers.h"
#include "match3/model/obstacles/ObstacleModel.h"

namespace engine {
class Animator;
}

namespace Match3 {

class ContainerController;
class ObstacleAnimationComponent;
enum class CoinGiverType : int;
class ObstacleView;

// Plays an obstacle's animations, and turns their events into what follows on the board. The kinds add the
// effects of their families. A state is named as the type, then a suffix: "Honey3Click".
// At most one hit animation runs; playing anything else first finishes it, with all its callbacks.
class ObstacleController : public engine::Component, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;

  void SetModel(ObstacleModel* model);
  void UpdateView();
  void SetOrderLayer(SquarePosition position);

  // Takes the obstacle out of its container, counts its goal and lets the square refill.
  virtual void AnimateDestroy(SquarePosition position);
  // Call it while the old model is still shown, and set the new one straight after.
  void AnimateDecrease(SquarePosition position);

  virtual void AnimateClick();
  void AnimateHint();
  void AnimateIceCreamFallStop();
  void AnimatePiggyBankFallStop();
  void AnimatePopCornFallStop();
  void FreezeAnimation();
  void ContinueIdle();
  void ResetAnimation();
  // Finishes a running hit animation now.
  void Clear();

  engine::Ref<ObstacleView> obstacleView;
  ObstacleModel* obstacleModel = nullptr;

 protected:
  // Each is called exactly once, in this order.
  struct Callbacks {
    engine::Action<> nearEnd;
    engine::Action<> startFall;
    engine::Action<> onComplete;
  };

  // The animation of every hit. By default a particle and the type's own state.
  virtual void Animate(Callbacks callbacks);
  // The turn waits for it.
  void AnimateTracked(Callbacks callbacks, std::string_view animationNamePostfix = {});
  // As AnimateTracked, in front of everything else on the board.
  void AnimateRaised(Callbacks callbacks);
  // As AnimateTracked, or AnimateRaised, with a coin that the clip's coin event sends. An animation finished
  // early, before the clip came to that event, sends it then: either way it goes once.
  void AnimateGivingCoin(Callbacks callbacks, CoinGiverType giver, bool isRaised);

  ObstacleType Type() const { return obstacleModel->type; }
  std::string StateName(std::string_view suffix = {}) const;
  // Leaves a running hit animation's callbacks pending.
  void Play(std::string_view state);
  void SpawnParticle(std::string_view state);
  // Answers a touch. With true, the touch also counts as a tap on the square.
  virtual bool OnTouch() { return false; }

  SquarePosition CurrentSquare() const;
  engine::Ref<ContainerController> CurrentContainer() const;

  engine::Ref<ObstacleAnimationComponent> animationComponent;
  engine::Ref<engine::Animator> animator;

 private:
  void OnPointerDown(const engine::PointerEvent&) final;
  void Interrupt(std::string_view suffix);

  std::shared_ptr<engine::Template> particleTemplate;
  engine::Action<> immediateCompleteAnimation;
};

}  // namespace Match3
