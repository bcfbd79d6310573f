#pragma once

#include <map>
#include <memory>

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "match3/model/Vocabulary.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace Match3 {

struct TargetModel;

// The picture of every kind of goal. It is an asset, since the café's popups show goals too.
class TargetSprites : public engine::Asset {
 public:
  // None is the coin. Null for an unknown type.
  static std::shared_ptr<engine::Sprite> For(TargetType type);

  void Fields(engine::Archive& a) override;

 private:
  std::map<TargetType, std::shared_ptr<engine::Sprite>> sprites;
};

// A goal's icon: on the board's panel, in the level popups and on what flies to the panel.
class TargetItemViewUI : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetDropType(const TargetModel& goal);
  // An unknown type leaves the picture as it is.
  void SetDropType(TargetType type, bool isTween = false);

  engine::Ref<engine::Image> dropSpriteRenderer;
};

}  // namespace Match3
