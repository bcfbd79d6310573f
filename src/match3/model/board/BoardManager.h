#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "match3/model/board/SquareModel.h"

namespace engine {
class Camera;
class Image;
struct Sprite;
}  // namespace engine

namespace Match3 {

class SquareView;

class BackgroundFitter;
class BoardAreaMaskController;
class BoardBordersController;
class BoardSquaresController;
struct LevelModel;

// The board as a whole: which squares are in play, which are busy, where they lie in the world, and the
// moves between the areas of a multi-area level.
class BoardManager : public engine::Component {
 public:
  static inline engine::Ref<BoardManager> Instance;

  void Fields(engine::Archive& a) override;

  void InitBoard(LevelModel& level);
  void UpdateLevelModel(LevelModel& level) { currentLevel = &level; }
  void Clear();

  // Every square of the level, None squares included, in the level's order. Empty without a level.
  std::span<SquareModel* const> GetAllSquares() const;
  // Those of them that are in play.
  std::vector<SquareModel*> SquaresInPlay() const;
  // Whether it is in play: on the board and in the active area. It may still be a hole.
  bool ValidatePosition(SquarePosition position) const;
  bool ValidatePosition(int col, int row) const { return ValidatePosition(SquarePosition::New(col, row)); }

  bool IsMultipleBoard() const;
  int GetBoardAreaIndexOf(SquarePosition position) const { return position.boardIndex; }
  const BoardAreaModel& ActiveArea() const;
  void NextBoardArea();
  // Pans from the last area back to the first, where play begins.
  void StartMultipleBoardAnimation(engine::Action<> onComplete);

  // The centre of a square, one unit wide, with z at 0.
  engine::Vec3 SquarePositionToRealLocalPosition(SquarePosition position) const;
  engine::Vec3 SquarePositionToRealGlobalPosition(SquarePosition position) const;
  SquarePosition RealPositionToSquarePosition(engine::Vec2 worldPoint) const;
  engine::Vec2 WorldPositionToScreenCoordinates(engine::Vec3 worldPoint) const;

  // A square is locked while it holds any label. A label given twice is held once.
  void LockSquare(SquarePosition position, std::string_view label);
  void UnlockSquare(SquarePosition position, std::string_view label);
  void LockSquares(const std::vector<SquarePosition>& positions, std::string_view label);
  void UnlockSquares(const std::vector<SquarePosition>& positions, std::string_view label);
  bool IsLocked(SquarePosition position) const { return LockCount(position) > 0; }
  int LockCount(SquarePosition position) const;
  std::string PrintLocks() const;  // a label a line

  void RefreshBoardViews();
  void AnimateSquareView(SquarePosition position);
  void ToggleColliders(bool enable);
  void ToggleHammerColliders(bool enable);
  void ForEachSquareView(const std::function<void(SquareView&)>& action);
  // The board's background picture "Textures/Match3Backgrounds/bg" and the number; the first one if it lacks.
  void ShowBackground(int backgroundId);
  static std::shared_ptr<engine::Sprite> BackgroundOf(int backgroundId);

  engine::Ref<BoardBordersController> boardBordersController;
  engine::Ref<BoardSquaresController> boardSquaresController;
  engine::Ref<BoardAreaMaskController> boardAreaMaskController;
  engine::Ref<engine::Camera> boardCamera;
  engine::Ref<engine::Node> Match3Roots;     // every view of the board lives under it
  engine::Ref<engine::Node> animationsRoot;  // for effects that fly free
  LevelModel* currentLevel = nullptr;
  int activeBoardAreaIndex = 0;  // 0 is the whole board

 private:
  void OnAwake() override { Instance = this; }
  void OnDestroy() override;

  void PlaceCamera();
  bool HasGeneratorAtTop(int rows) const;
  engine::Routine FitNextFrame();
  engine::Routine MoveToNextArea();
  void TriggerObstacles();
  void PanBack(engine::Action<> onComplete);
  void MoveToArea(int index, engine::Action<> onArrival);

  std::vector<engine::Ref<engine::Image>> backgroundImages;
  engine::Ref<BackgroundFitter> backgroundFitter;
  engine::Vec3 cameraOffset{-1.25f, 0, 0};
  std::vector<std::vector<std::string>> locks;            // by the position's hash
  std::optional<engine::RoutineHandle> boardMoveRoutine;  // kept until the board has arrived
};

// The centre of a square in the world.
inline engine::Vec3 WorldPositionOf(SquarePosition position) {
  return BoardManager::Instance->SquarePositionToRealGlobalPosition(position);
}

}  // namespace Match3
