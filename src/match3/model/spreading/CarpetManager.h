#pragma once

#include <unordered_set>

#include "engine/content/Template.h"
#include "match3/model/board/SquareModel.h"

namespace Match3 {

class CarpetBordersController;
struct LevelModel;

// Carpet lies under the squares, and spreads to those that a match or a power-up reaches from it.
class CarpetManager : public engine::Component {
 public:
  static inline engine::Ref<CarpetManager> Instance;

  void Fields(engine::Archive& a) override;
  void InitLevel(const LevelModel& levelModel);
  void Clear();

  // Without a view, and without counting for the goal.
  void CreateCarpetModel(SquareModel* square, ObstacleType obstacleType);

  bool HasCarpet(SquarePosition position) const { return carpets.contains(position); }
  // Carpeted, and no obstacle holds the carpet down.
  bool CanSpreadCarpet(SquarePosition position) const;
  // That, and in play.
  bool CanCarryCarpet(SquarePosition position) const;

  // The squares of a match: all of them, if one can spread.
  void TryCreateCarpets(const std::vector<SquarePosition>& positions);
  void TryCreateCarpet(SquarePosition sourcePosition, SquarePosition position);
  // If the square can take it.
  void CreateCarpetAt(SquarePosition position);
  // Whatever stands there.
  void CrateCarpetImmediate(SquarePosition position);

 private:
  void OnAwake() override { Instance = this; }
  void AnimateSpread(SquarePosition position);

  bool itemMode = true;  // an object on each square, rather than one area with a border
  engine::Ref<CarpetBordersController> carpetBordersController;
  std::shared_ptr<engine::Template> carpetItemTemplate;
  std::shared_ptr<engine::Template> carpetAnimationTemplate;
  engine::Ref<engine::Node> carpetRoot;

  std::unordered_set<SquarePosition> carpets;
};

}  // namespace Match3
