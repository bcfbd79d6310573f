#pragma once

#include "engine/scene/Node.h"
#include "match3/rules/matching/MatchTemplate.h"

namespace Match3 {

// Finds the match that runs through a square, and carries it out.
class MatchManager : public engine::Component {
 public:
  static inline engine::Ref<MatchManager> Instance;

  // Unlocked, with a matchable drop that no obstacle keeps from matching.
  static bool CanTakePart(SquarePosition position);

  // The best match through the square, unless one of its pieces is still falling.
  std::optional<FittedTemplate> FindFittedTemplate(SquarePosition position) const;
  std::optional<FittedTemplate> FitTemplates(SquarePosition position, const MatchTemplates& templates,
                                             bool preCheck) const;
  bool CheckInitialBoardMatches(SquarePosition position) const;

  // A power-up appears on `origin`. False, and nothing changes, when a square has lost its drop.
  bool ApplyMatch(SquarePosition origin, const FittedTemplate& fitted);
  bool CheckLocalMatch(SquarePosition position);
  void CheckLocalMatches(const std::vector<SquarePosition>& positions);
  void CheckAll();

 private:
  void OnAwake() override { Instance = this; }
};

}  // namespace Match3
