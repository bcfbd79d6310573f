#pragma once

#include <unordered_map>

#include "engine/content/Template.h"
#include "match3/model/blocks/BlockModel.h"

namespace Match3 {

class BlockController;
struct BlockData;
struct LevelModel;
struct TableClothData;

// Owns the blocks and takes their hits. A placeholder obstacle stands in for a block on each of its squares.
class BlockManager : public engine::Component {
 public:
  static inline engine::Ref<BlockManager> Instance;

  void Fields(engine::Archive& a) override;
  void InitLevel(const LevelModel& levelModel);
  void Clear();

  BlockModel* CreateBlockModel(const BlockData& data);  // null for None
  TableClothBlockModel* CreateTableClothBlockModel(const TableClothData& data);
  void CreateBlockObjectFromModel(BlockModel* model);
  void CreateBlock(SquarePosition position, BlockType type, int itemAmount);

  // Null from its last hit on.
  BlockModel* GetBlock(SquarePosition position) const;
  std::vector<BlockModel*> GetBlocks(BlockType type) const;
  // Empty once its destroy animation is over.
  engine::Ref<BlockController> GetBlockController(const BlockModel* block) const;

  // Only for TriggerRouter.
  TriggerResult DecreaseBlockDurability(SquarePosition position, TriggerSource source, int sourceId,
                                        DropType sourceType);

  static TargetType GetTargetTypeForBlock(BlockType type);
  // A cupcake tray or smoothie bar whose goal is still open.
  bool IsTarget(BlockType type) const;

  engine::Ref<engine::Node> itemTransformRoot;                  // for what flies out of blocks
  engine::OrderedMap<SquarePosition, BlockModel*> blockModels;  // an entry for every covered square

 private:
  using TemplateRef = std::shared_ptr<engine::Template>;

  void OnAwake() override { Instance = this; }
  TemplateRef GetBlockTemplate(BlockType type) const;
  void Register(BlockModel* block);
  void DestroyBlock(BlockModel* block, DropType sourceType);

  engine::Ref<engine::Node> blockTransformRoot;
  TemplateRef cupcakeBlockTemplate;
  TemplateRef smoothieBlockTemplate;
  TemplateRef tableClothBlockTemplate;
  TemplateRef pieBlockTemplate;
  TemplateRef iceCreamMachineTemplate;
  std::unordered_map<const BlockModel*, engine::Ref<BlockController>> blockControllers;
};

}  // namespace Match3
