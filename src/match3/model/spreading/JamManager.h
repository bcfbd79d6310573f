#pragma once

#include "engine/content/Template.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

// After a move that destroyed no jam, jam grows by one square.
class JamManager : public engine::Component {
 public:
  static inline engine::Ref<JamManager> Instance;

  void Fields(engine::Archive& a) override;
  void InitLevel();
  void RegisterMove();
  // Calls off the spread that waits for the board to rest.
  void Clear() { action.Stop(); }

 private:
  void OnAwake() override { Instance = this; }

  engine::Routine SpreadAtRest();
  void Act();
  void CreateJam(SquarePosition from, SquarePosition to);

  std::shared_ptr<engine::Template> jamActionTemplate;
  engine::RoutineHandle action;
  std::array<SquarePosition, 4> neigborLookUpPositions;
};

}  // namespace Match3
