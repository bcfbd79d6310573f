#pragma once

#include <unordered_map>

#include "engine/content/Template.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/gnomes/GnomeModel.h"

namespace Match3 {

class ObstacleController;
class ObstacleModel;
struct LevelModel;

// The gnomes and the ice over them, which is a layer of its own below the squares' contents.
class GnomeManager : public engine::Component {
 public:
  using Gnomes = engine::OrderedMap<GnomeModel*, engine::Ref<engine::Node>>;

  static inline engine::Ref<GnomeManager> Instance;

  void Fields(engine::Archive& a) override;
  void InitLevel(const LevelModel& levelModel);
  void Clear();

  void CreateGnome(SquarePosition position, GnomeType type);
  const Gnomes& GetGnomes() const { return gnomes; }  // those not yet freed
  GnomeModel* GetGnome(SquarePosition position) const;
  bool ContainsGnome(SquarePosition position) const { return gnomesByPosition.contains(position); }
  // A gnome is not drawn while every square of it is covered.
  void CheckGnomeView(SquarePosition position);
  // Frees those that have no ice left.
  void CheckGnomes();

  void CreateIceObstacleModel(SquareModel* square, ObstacleType obstacleType);
  void CreateIceObstacleObjectsFromModel(SquarePosition position);
  ObstacleModel* GetIceObstacle(SquarePosition position) const;
  engine::Ref<engine::Node> GetIceObstacleObject(SquarePosition position) const;
  void HideIce(SquarePosition position);
  void ShowIce(SquarePosition position);
  // Only for TriggerRouter, which asks blocks and obstacles first.
  TriggerResult DecreaseIceDurability(SquarePosition position, TriggerSource source, int sourceId,
                                      DropType sourceType);
  void RemoveObstacle(SquarePosition position);
  // For the breaking ice itself: its model goes when its animation starts, and its view when that ends.
  void RemoveIceObstacle(SquarePosition position) { iceObstacleModels.erase(position); }
  void RemoveIceObstacleObject(SquarePosition position) { iceObstacleObjects.erase(position); }

 private:
  void OnAwake() override { Instance = this; }
  void CheckGnomeView(GnomeModel* gnome);
  bool IsHidden(SquarePosition position) const;
  void Free(GnomeModel* gnome);

  engine::Ref<engine::Node> gnomeRoot;
  std::shared_ptr<engine::Template> gnomeTemplate;
  std::shared_ptr<engine::Template> iceTemplate;

  std::unordered_map<SquarePosition, GnomeModel*> gnomesByPosition;
  Gnomes gnomes;
  std::unordered_map<SquarePosition, ObstacleModel*> iceObstacleModels;
  std::unordered_map<SquarePosition, engine::Ref<ObstacleController>> iceObstacleObjects;
};

}  // namespace Match3
