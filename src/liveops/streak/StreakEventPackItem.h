#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "match3/model/Vocabulary.h"

namespace quimbrell {

// The icon of one power-up in a pack.
class StreakEventPackBoosterItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override { a("dropType", _dropType); }

  Match3::DropType GetDropType() const { return _dropType; }

 private:
  Match3::DropType _dropType = Match3::DropType::None;
};

// The power-ups that a winning streak of one length brings to the board.
// TODO(liveops): take the icons from the pack's offer, in place of the template's.
class StreakEventPackItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  const std::vector<engine::Ref<StreakEventPackBoosterItem>>& GetBoosterItems() const { return BoosterItems; }

 private:
  std::vector<engine::Ref<StreakEventPackBoosterItem>> BoosterItems;
};

}  // namespace quimbrell
