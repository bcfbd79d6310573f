#pragma once

#include <string>
#include <vector>

#include "match3/model/level/LevelData.h"

// What the side panels of the editor hold, apart from the widgets that show it.
namespace Match3Editor {

// The move limit, the booster move and the goal rows.
struct TargetArea {
  static constexpr int RowCount = 6;

  TargetArea() : rows(RowCount) {}

  // Typed values are clamped: the limit to 14..60, the booster move to 0..the limit.
  void EndLimitEdit(const std::string& text);
  void EndBoosterMoveEdit(const std::string& text);
  // A goal's text is clamped to 0..999 as it changes.
  static int ReadGoal(const std::string& text);

  // Every row is reset; row i then shows target i. Targets beyond the rows are logged and dropped.
  void SetTargets(const std::vector<Match3::TargetData>& targets);
  // The rows with a type and a goal above 0, in row order.
  std::vector<Match3::TargetData> GetTargets() const;

  int Limit = 15;
  int BoosterActivationMove = 0;
  std::vector<Match3::TargetData> rows;
};

// One weight a colour, with its share of the total.
struct DropSets {
  struct Row {
    Match3::DropType dropType = Match3::DropType::None;
    int weight = 0;
    int share = 0;
    bool lit = false;  // white when its share is not 0, black otherwise
  };

  DropSets();

  void SetDropSet(const Match3::DropSet& dropSet);
  void Refresh();
  Match3::DropSet GetDropSet() const;
  // Shares in whole percent; nothing changes while every weight is 0.
  void CalculateRealValues();
  // A typed weight, clamped to 0..100.
  void SetWeight(std::size_t row, const std::string& text);

  Match3::DropSet DropSet;
  std::vector<Row> _dropSets;
  // A level's colours beyond the rows, with their weights: not shown, and given back after the rows'
  // colours, so that a level saved again keeps its whole drop set.
  Match3::DropSet notShown;
};

// On: the booster may be used in the level.
struct DisabledBoosterArea {
  DisabledBoosterArea();

  void SetValues(const std::vector<Match3::BoosterType>& disabled);
  std::vector<Match3::BoosterType> GetValues() const;

  std::vector<std::pair<Match3::BoosterType, bool>> Toggles;
};

// The board areas of a multi-board level, one row each. A level's file may hold more areas than the panel has
// rows: those are kept as the level had them, after the rows' areas, so that a level saved again loses none.
struct MultiBoardPanel {
  static constexpr int RowCount = 6;

  struct InputGroup {
    int Index = 0;
    bool enabled = false;
    bool separated = false;
    std::string startX, startY, endX, endY;

    void SetData(const Match3::BoardAreaData& area);
    void Clear();
    Match3::BoardAreaData GetData() const;
  };

  MultiBoardPanel();

  void SetData(const std::vector<Match3::BoardAreaData>& areas);
  std::vector<Match3::BoardAreaData> GetData() const;

  std::vector<InputGroup> InputGroups;
  std::vector<Match3::BoardAreaData> notShown;  // the level's areas beyond the rows, unchanged
};

// Whole numbers as the panels read them: what is not one counts as 0.
int ReadInteger(const std::string& text);

}  // namespace Match3Editor
