/*
 * Keeps the current level and the index of its active area, and answers from these two which
 * squares are in play and where they lie. A level opens on its last area, and the opening
 * animation pans back area by area to the first; later moves go forward one at a time. In both
 * directions the active index changes at once, while the root node of the board slides over
 * afterwards. Player control is taken before a pan and given back after the last arrival. Square
 * locks are kept apart from this, as lists of labels indexed by position hash.
 */
#include "match3/model/board/BoardManager.h"

#include "engine/animation/Tween.h"
#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "match3/model/board/BoardObjects.h"
#include "match3/model/gravity/SpawnPatternModel.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/board/BoardAreaMaskController.h"
#include "match3/view/board/BoardBordersController.h"
#include "match3/view/board/BoardSquaresController.h"
#include "match3/view/common/AnimationCompleteComponent.h"
#include "match3/view/common/BackgroundFitter.h"

namespace Match3 {
namespace {

constexpr float AreaMoveSpeed = 5;  // squares a second
constexpr int LeastFramedSquares = 8;
constexpr float FrameMargin = 0.25f;
constexpr float PanelRoom = 2.5f;

// Colliders are left as they are, so a caller that is about to move the board turns them off
// itself.
void TakeControl() {
  HintManager::Instance->DisableHints();
  StateManager::Instance->LockUserActions();
  PlayerControlManager::Instance->CancelSelection();
}

void GiveControlBack() {
  StateManager::Instance->UnlockUserActions();
  HintManager::Instance->EnableHints();
  BoardManager::Instance->ToggleColliders(true);
}

// Turns a distance from the root back into a column or row, undoing the integer halving in
// SquarePositionToRealLocalPosition. With 9 columns, column 4 is centred on 0, and ceil(0 + 4.5 -
// 1) = 4; with 8 columns it is also centred on 0, and ceil(0 + 4 - 0.5) = 4. A point exactly
// between two cells goes to the lower one.
int CellOf(float fromRoot, int extent) {
  constexpr float FarOutside = 1e6f;
  const float cell = std::ceil(fromRoot + static_cast<float>(extent) * 0.5f - (extent % 2 == 1 ? 1.f : 0.5f));
  // A float beyond the range of int has no defined conversion, so distant points are clamped
  // first.
  return static_cast<int>(std::clamp(cell, -FarOutside, FarOutside));
}

}  // namespace

ENGINE_COMPONENT(BoardManager);

void BoardManager::Fields(engine::Archive& a) {
  a("boardBordersController", boardBordersController);
  a("boardSquaresController", boardSquaresController);
  a("boardAreaMaskController", boardAreaMaskController);
  a("backgroundImages", backgroundImages);
  a("boardCamera", boardCamera);
  a("backgroundFitter", backgroundFitter);
  a("cameraOffset", cameraOffset);
  a("Match3Roots", Match3Roots);
  a("animationsRoot", animationsRoot);
}

// A scene can go without its level being cleared, as when the game restarts.
void BoardManager::OnDestroy() { LevelLife::EndCallbacks(); }

void BoardManager::InitBoard(LevelModel& level) {
  currentLevel = &level;
  // The last area is the start of the pan back; a level with a single area gets index 0. The level
  // and the index must both be set before the camera is placed, which reads them through
  // ActiveArea. A level needs at least one area, or the lookup there throws.
  activeBoardAreaIndex = static_cast<int>(level.boardAreas.size()) - 1;
  PlaceCamera();
  Run(FitNextFrame());

  ShowBackground(level.backgroundId);
  boardBordersController->SetBorders();
  boardSquaresController->SetSquares();
}

engine::Routine BoardManager::FitNextFrame() {
  co_await engine::NextFrame();
  backgroundFitter->FitBackgroundImage();
  boardAreaMaskController->InitMasks(false, true);
}

// Frames the active area from its two inclusive corners. A 9 by 9 area without a generator gives a
// half height of 4.5 + 0.25 = 4.75 and a half width of 4.5 + 0.25 + 2.5 = 7.25, so the least
// aspect is about 1.53. Anything smaller than 8 squares is framed as if it had 8.
void BoardManager::PlaceCamera() {
  const BoardAreaModel& area = ActiveArea();
  engine::Vec3 center = (WorldPositionOf(area.startPosition) + WorldPositionOf(area.endPosition)) * 0.5f;
  const int cols = area.endPosition.col - area.startPosition.col + 1;
  int rows = area.endPosition.row - area.startPosition.row + 1;
  // The extra row makes room for the generator above the board: 9 rows are framed as 10, with the
  // centre a quarter of a square higher.
  if (HasGeneratorAtTop(rows)) {
    center.y += 0.25f;
    ++rows;
  }

  const float halfHeight = static_cast<float>(std::max(rows, LeastFramedSquares)) * 0.5f + FrameMargin;
  const float halfWidth =
      static_cast<float>(std::max(cols, LeastFramedSquares)) * 0.5f + FrameMargin + PanelRoom;
  // The camera widens its view on a narrower screen by itself, also when the window is resized.
  boardCamera->orthographicSize = halfHeight;
  boardCamera->minAspect = halfWidth / halfHeight;

  // Only x and y of the offset count, because the camera keeps its own z below.
  center += cameraOffset;
  boardCamera->node->SetPosition({center.x, center.y, boardCamera->node->Position().z});
  engine::Screen::ViewChanged().Fire();  // the canvases and the background follow at once
}

// Looks through the squares of the whole level, not just those of the active area. For 9 rows, a
// generator in row 8 or above counts. Areas of fewer than 7 rows skip the search, as the least
// frame of 8 leaves them spare room anyway.
bool BoardManager::HasGeneratorAtTop(int rows) const {
  return rows >= 7 && std::ranges::any_of(GetAllSquares(), [rows](const SquareModel* square) {
           return square->spawnPattern && square->spawnPattern->isGenerator && square->pos.row >= rows - 1;
         });
}

void BoardManager::Clear() {
  StopAllRoutines();
  // A move that was cut short never arrives to reset this, and NextBoardArea would go on refusing
  // to start.
  boardMoveRoutine.reset();
  activeBoardAreaIndex = 0;
  boardBordersController->Clear();
  boardSquaresController->Clear();
  DiscardChildren(*animationsRoot);
  locks.clear();
  // Must come before the level is dropped, since GetAllSquares gives an empty span without one.
  for (SquareModel* square : GetAllSquares()) square->container = nullptr;
  currentLevel = nullptr;
}

std::span<SquareModel* const> BoardManager::GetAllSquares() const {
  if (!currentLevel) return {};
  return currentLevel->squares;
}

std::vector<SquareModel*> BoardManager::SquaresInPlay() const {
  std::vector<SquareModel*> squares;
  squares.reserve(GetAllSquares().size());
  for (SquareModel* square : GetAllSquares()) {
    if (ValidatePosition(square->pos)) squares.push_back(square);
  }
  return squares;
}

// Area 0 takes in every square with an index of 0 or more, while any other area takes in only its
// own: with area 2 active, a square of area 1 is out of play.
bool BoardManager::ValidatePosition(SquarePosition position) const {
  const bool isInArea =
      activeBoardAreaIndex == 0 ? position.boardIndex >= 0 : position.boardIndex == activeBoardAreaIndex;
  // An area record may reach beyond the ring, where there are no squares.
  return isInArea && position.Square();
}

bool BoardManager::IsMultipleBoard() const { return currentLevel && currentLevel->boardAreas.size() > 1; }

// Needs a level, and throws if the index is outside its list of areas.
const BoardAreaModel& BoardManager::ActiveArea() const {
  return currentLevel->boardAreas.at(activeBoardAreaIndex);
}

// Does nothing while a move is under way or once the last area is reached: with 4 entries, index 3
// is the end.
void BoardManager::NextBoardArea() {
  if (boardMoveRoutine || activeBoardAreaIndex >= std::ssize(currentLevel->boardAreas) - 1) return;
  boardMoveRoutine = Run(MoveToNextArea());
}

// Control is taken before the first wait, so the player cannot start anything while the board
// comes to rest.
engine::Routine BoardManager::MoveToNextArea() {
  TakeControl();
  co_await engine::Seconds(1);
  co_await AnimationTracker::UntilRest();
  // Areas that are not separated get their walls and some obstacles hit before the board leaves
  // them; this has to happen while the old area is still the active one, as SquaresInPlay depends
  // on it.
  if (!ActiveArea().isSeparated) {
    WallManager::Instance->TriggerAllWalls();
    TriggerObstacles();
  }
  // Waits again for the animations that those hits may have started.
  co_await AnimationTracker::UntilRest();

  ToggleColliders(false);
  // The handle is reset on arrival and not when this routine ends, which is earlier, as the slide
  // outlasts it. It is also reset last, so a request for the next area made during CheckAll is
  // still turned away.
  MoveToArea(activeBoardAreaIndex + 1, [this] {
    GiveControlBack();
    MatchManager::Instance->CheckAll();
    boardMoveRoutine.reset();
  });
}

// Only the first of several hits lands: the others come within the fresh obstacle's delay.
void BoardManager::TriggerObstacles() {
  for (const SquareModel* square : SquaresInPlay()) {
    const ObstacleModel* obstacle = ObstacleManager::Instance->GetPriorObstacle(square);
    if (!obstacle) continue;
    const ObstacleType type = obstacle->type;
    if (!ObstacleManager::IsHoney(type) && !ObstacleManager::IsGarland(type) && type != ObstacleType::Jam1)
      continue;
    // The durability is read once, before the first hit, so the loop does not look at the obstacle
    // again after a hit may have changed it.
    for (int hits = obstacle->durability; hits > 0; --hits)
      TriggerRouter::Trigger(square->pos, TriggerSource::PowerUp);
  }
}

// Takes control once for the whole chain of pans; the end of PanBack gives it back once.
void BoardManager::StartMultipleBoardAnimation(engine::Action<> onComplete) {
  TakeControl();
  ToggleColliders(false);
  After(1, [this, onComplete] { PanBack(onComplete); });
}

// Each arrival calls this again until index 1 is reached: 4 entries go from 3 to 2 to 1. At index
// 0 or 1 it finishes at once, so a level with one area still gets its completion call.
void BoardManager::PanBack(engine::Action<> onComplete) {
  if (activeBoardAreaIndex > 1) {
    return MoveToArea(activeBoardAreaIndex - 1, [this, onComplete] { PanBack(onComplete); });
  }
  boardAreaMaskController->EnableMask();
  GiveControlBack();
  Notify(onComplete);
}

// The camera stays, and the board moves under it.
void BoardManager::MoveToArea(int index, engine::Action<> onArrival) {
  boardAreaMaskController->InitMasks(true, false);
  // Taken before the index changes, because ActiveArea then answers for the new area.
  const engine::Vec2 oldStart = ActiveArea().startPosition.ToVector2();
  activeBoardAreaIndex = index;
  // Shifts the board so that the new area starts where the old one did. If the new start lies 9
  // squares higher, the board moves down by 9, which takes 9 / 5 = 1.8 seconds.
  const engine::Vec3 offset(oldStart - ActiveArea().startPosition.ToVector2(), 0);

  boardAreaMaskController->EnableMask();
  engine::tween::Move(Match3Roots, Match3Roots->Position() + offset, glm::length(offset) / AreaMoveSpeed)
      .SetEase(engine::Ease::Linear)
      .OnComplete(LevelLife::Owner(), [this, onArrival] {
        boardAreaMaskController->InitMasks(true, true);
        onArrival();
      });
}

// The halves are whole numbers: a width of 9 puts columns 0 to 8 at -4 to 4, and a width of 8 puts
// columns 0 to 7 at -4 to 3. CellOf relies on this, so the two must change together.
engine::Vec3 BoardManager::SquarePositionToRealLocalPosition(SquarePosition position) const {
  if (!currentLevel) throw engine::Error("No level is built");
  return {position.col - currentLevel->width / 2, position.row - currentLevel->height / 2, 0};
}

// The z of the root is left out, which keeps the result at 0 wherever the root lies in depth.
engine::Vec3 BoardManager::SquarePositionToRealGlobalPosition(SquarePosition position) const {
  return engine::Vec3(engine::Vec2(Match3Roots->Position()), 0) + SquarePositionToRealLocalPosition(position);
}

// Without a level this gives a default position, where the opposite conversion throws.
SquarePosition BoardManager::RealPositionToSquarePosition(engine::Vec2 worldPoint) const {
  if (!currentLevel) return {};
  const engine::Vec2 fromRoot = worldPoint - engine::Vec2(Match3Roots->Position());
  return SquarePosition::New(CellOf(fromRoot.x, currentLevel->width),
                             CellOf(fromRoot.y, currentLevel->height));
}

engine::Vec2 BoardManager::WorldPositionToScreenCoordinates(engine::Vec3 worldPoint) const {
  return boardCamera->WorldToScreen(worldPoint);
}

// The table grows on demand: a lock on hash 12 makes it 13 entries long. Positions with a negative
// hash are ignored. As equal labels are held once, a single unlock ends them for everyone who used
// that label, so independent holders need different ones.
void BoardManager::LockSquare(SquarePosition position, std::string_view label) {
  if (position.hash < 0) return;
  if (position.hash >= std::ssize(locks)) locks.resize(position.hash + 1);
  // Taken after the resize, which may move the lists and leave an earlier reference dangling.
  auto& labels = locks[position.hash];
  if (std::ranges::find(labels, label) == labels.end()) labels.emplace_back(label);
}

// The check also keeps the index in range, so unlocking a square that was never locked does
// nothing.
void BoardManager::UnlockSquare(SquarePosition position, std::string_view label) {
  if (IsLocked(position)) std::erase(locks[position.hash], label);
}

void BoardManager::LockSquares(const std::vector<SquarePosition>& positions, std::string_view label) {
  for (const SquarePosition position : positions) LockSquare(position, label);
}

void BoardManager::UnlockSquares(const std::vector<SquarePosition>& positions, std::string_view label) {
  for (const SquarePosition position : positions) UnlockSquare(position, label);
}

int BoardManager::LockCount(SquarePosition position) const {
  if (position.hash < 0 || position.hash >= std::ssize(locks)) return 0;
  return static_cast<int>(locks[position.hash].size());
}

// The hash goes only to the log; the returned text holds just the labels.
std::string BoardManager::PrintLocks() const {
  std::string text;
  for (std::size_t hash = 0; hash < locks.size(); ++hash) {
    for (const std::string& label : locks[hash]) {
      engine::Log::Info(fmt::format("{} - {}", hash, label));
      text += label + '\n';
    }
  }
  return text;
}

void BoardManager::RefreshBoardViews() {
  boardBordersController->Clear();
  boardBordersController->SetBorders();
  boardSquaresController->Clear();
  boardSquaresController->SetSquares();
}

// Holes and squares outside the active area are passed over silently.
void BoardManager::AnimateSquareView(SquarePosition position) {
  if (ValidatePosition(position) && position.IsPlayable())
    boardSquaresController->boardSquaresView->AnimateSquare(position);
}

void BoardManager::ToggleColliders(bool enable) {
  for (const auto& collider : Match3Roots->GetAllInChildren<engine::Collider>(true))
    collider->SetEnabled(enable);
  // Runs after the loop and turns these off even when `enable` is true, so whoever needs the
  // hammer colliders must call ToggleHammerColliders after this.
  ToggleHammerColliders(false);
}

void BoardManager::ToggleHammerColliders(bool enable) { boardSquaresController->SetColliders(enable); }

void BoardManager::ForEachSquareView(const std::function<void(SquareView&)>& action) {
  boardSquaresController->boardSquaresView->ForEachSquareView(action);
}

// A level may name a background that this build lacks; the first one stands in.
void BoardManager::ShowBackground(int backgroundId) {
  const auto picture = BackgroundOf(backgroundId);
  for (const auto& image : backgroundImages) image->SetSprite(picture);
}

std::shared_ptr<engine::Sprite> BoardManager::BackgroundOf(int backgroundId) {
  auto picture =
      engine::Assets::Find<engine::Sprite>(fmt::format("Textures/Match3Backgrounds/bg{}", backgroundId));
  return picture ? picture : engine::Assets::Load<engine::Sprite>("Textures/Match3Backgrounds/bg0");
}

}  // namespace Match3
