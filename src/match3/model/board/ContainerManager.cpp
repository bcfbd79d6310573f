/*
 * Ties each container model on the board to its view, through a map from guid to controller.
 * Removal has two stages: the container leaves its square and moves to a second map, and its views
 * go back to their pools when that guid is handed in. Swaps start the animations first and then
 * exchange the models, so squares already hold their new content while the pieces are still
 * travelling. The completion of a swap waits for as many animations as there were occupied
 * squares.
 */
#include "match3/model/board/ContainerManager.h"

#include "match3/model/board/BoardObjects.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/view/common/AnimationCompleteComponent.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/ContainerView.h"
#include "match3/view/pieces/DropController.h"

namespace Match3 {
namespace {

// Gives 0, 1 or 2. Both positions must have a square, as neither is checked.
int CountOccupied(SquarePosition a, SquarePosition b) {
  return !a.Square()->IsEmpty() + !b.Square()->IsEmpty();
}

void Exchange(SquarePosition a, SquarePosition b) { std::swap(a.Square()->container, b.Square()->container); }

// Locks each square with its own label and the word. The callback that it gives releases them, and goes on.
engine::Action<> LockUntilCalled(std::vector<SquarePosition> squares, std::string word,
                                 engine::Action<> then) {
  // Joining the square's own label with the word keeps these locks apart from those of other
  // operations. The callback builds the same text again, so both places must stay alike.
  for (const SquarePosition square : squares)
    BoardManager::Instance->LockSquare(square, square.Label() + word);
  return LevelLife::Guard([squares = std::move(squares), word = std::move(word), then = std::move(then)] {
    for (const SquarePosition square : squares)
      BoardManager::Instance->UnlockSquare(square, square.Label() + word);
    Notify(then);
  });
}

}  // namespace

ENGINE_COMPONENT(ContainerManager);

void ContainerManager::Fields(engine::Archive& a) {
  a("containerTemplate", containerTemplate);
  a("containersRoot", containersRoot);
}

void ContainerManager::CreateContainerModel(SquareModel* square) {
  if (!square->container) square->container = LevelLife::Make<ContainerModel>();
}

void ContainerManager::CreateContainerObjFromModel(SquareModel* square) {
  ContainerModel* model = square->container;
  // The guid check keeps a second call from spawning another view for the same model.
  if (!model || containers.contains(model->guid)) return;

  const auto object = SpawnAt(containerTemplate, square->pos, containersRoot);
  object->name = fmt::format("Container {}", model->guid);
  const auto controller = object->Get<ContainerController>();
  controller->SetModel(model);
  controller->containerView->SetModel(model, controller);
  containers.emplace(model->guid, controller);
}

void ContainerManager::CreateContainer(SquareModel* square) {
  CreateContainerModel(square);
  CreateContainerObjFromModel(square);
}

engine::Ref<ContainerController> ContainerManager::GetContainerController(const SquareModel* square) const {
  if (!square || !square->container) return nullptr;
  const auto found = containers.find(square->container->guid);
  return found == containers.end() ? nullptr : found->second;
}

engine::Ref<ContainerController> ContainerManager::GetContainerController(SquarePosition position) const {
  return GetContainerController(position.Square());
}

bool ContainerManager::HasContainerAt(SquarePosition position) const {
  return static_cast<bool>(GetContainerController(position));
}

// Needs a container with a view on the square, as the controller is used unchecked; HasContainerAt
// tells beforehand. The same holds for the content root.
engine::Ref<engine::Node> ContainerManager::GetContainerObject(const SquareModel* square) const {
  return GetContainerController(square)->node;
}

engine::Ref<engine::Node> ContainerManager::GetContainerContentRoot(const SquareModel* square) const {
  return GetContainerController(square)->contentRoot;
}

// Frees the square at once but leaves the model whole, so its drop and obstacles can still be read
// below to take them off the counters.
int ContainerManager::RemoveContainerAt(SquareModel* square) {
  if (!square || !square->container) return IdGenerator::Undefined;

  const ContainerModel* model = std::exchange(square->container, nullptr);
  // Moves the entry across without copying it. A container that has no view gives an empty handle,
  // and inserting that does nothing.
  pendingRemovals.insert(containers.extract(model->guid));
  if (model->drop) LimitManager::Instance->DeleteFromCounter(model->drop->type);
  for (const ObstacleModel* obstacle : model->obstacles)
    LimitManager::Instance->DeleteFromCounter(obstacle->type);
  return model->guid;
}

void ContainerManager::DestroyContainerOf(int guid) {
  // Taken out first: clearing a view finishes its animation, whose completion may well ask for this again.
  const auto entry = pendingRemovals.extract(guid);
  // Covers a repeated call, a guid that is not awaiting removal, and the Undefined that
  // RemoveContainerAt returns for an empty square.
  if (!entry) return;
  const engine::Ref<ContainerController> container = entry.mapped();

  if (const auto drop = container->dropController) {
    drop->Clear();
    engine::Pool::Despawn(drop->node);
    container->dropController = nullptr;
  }
  // The list is emptied before the loop, so a call that comes back to this container meanwhile
  // does not find controllers that are on their way to the pool.
  for (const auto& [model, obstacle] : std::exchange(container->obstacleControllers, {})) {
    obstacle->Clear();
    engine::Pool::Despawn(obstacle->node);
  }
  // The container goes last, after its drop and obstacles have been returned to their own pools.
  container->Clear();
  container->SetModel(nullptr);
  engine::Pool::Despawn(container->node);
}

// There must be a view on `from`; `to` may be empty.
void ContainerManager::Swap(SquarePosition from, SquarePosition to, engine::Action<> onComplete) {
  const auto primary = GetContainerController(from);
  const auto secondary = GetContainerController(to);
  if (to.Square()->IsEmpty()) {
    primary->AnimateSingleSwapParticle(from, to);
  } else {
    primary->AnimateSwapParticles(from, to);
  }

  // Counted before the exchange, along with the controller lookups above. With one empty square
  // the completion waits for one animation, with two pieces for two; a wrong count would leave it
  // waiting or fire it early.
  const auto done = LevelLife::AfterAll(CountOccupied(from, to), std::move(onComplete));
  primary->AnimatePrimarySwap(from, to, done);
  if (secondary) secondary->AnimateSecondarySwap(to, from, done);
  Exchange(from, to);
}

// Expects the models to be exchanged already, so the piece that first moved is now found on `to`,
// and the other on `from`. That is why the lookups and the animation arguments run the other way
// round from Swap.
void ContainerManager::UndoSwap(SquarePosition from, SquarePosition to, engine::Action<> onComplete) {
  const auto release = LockUntilCalled({from, to}, "UndoSwap", std::move(onComplete));
  const int occupied = CountOccupied(from, to);
  // A blast may have taken both pieces while they were swapping.
  if (occupied == 0) return release();

  const auto done = LevelLife::AfterAll(occupied, release);
  if (const auto secondary = GetContainerController(from)) secondary->AnimateSecondarySwap(from, to, done);
  if (const auto primary = GetContainerController(to)) primary->AnimatePrimarySwap(to, from, done);
  Exchange(from, to);
}

// Only the piece on `from` travels. The models stay where they are, so on completion the squares
// still hold what they held before.
void ContainerManager::SwapCombo(SquarePosition from, SquarePosition to, engine::Action<> onComplete) {
  auto release = LockUntilCalled({from, to}, "Swap", std::move(onComplete));
  const auto container = GetContainerController(from);
  container->AnimateSingleSwapParticle(from, to);
  container->AnimatePrimarySwap(from, to, std::move(release));
}

void ContainerManager::SwapUnavailable(SquarePosition from, SquarePosition to, engine::Action<> onComplete) {
  const auto container = GetContainerController(from);
  // Returns before any lock is placed, as no animation would release it; `onComplete` is not
  // called in this case.
  if (!container) return;
  container->AnimateSwapUnavailable(from, to,
                                    LockUntilCalled({from}, "SwapUnavailable", std::move(onComplete)));
}

void ContainerManager::Clear() {
  DiscardChildren(*containersRoot);
  containers.clear();
  // A guid handed in after this finds no entry, and DestroyContainerOf returns at once.
  pendingRemovals.clear();
}

}  // namespace Match3
