/*
 * Holds spawn limits per piece type together with the running counts they are compared with, once
 * for drops and once for obstacles. Add raises the board, level and area counts together, while
 * removal treats the level count separately, so a level limit can cover pieces that have already
 * left the board.
 */
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "match3/model/Vocabulary.h"

namespace Match3 {

struct LimitItem {
  int boardLimit = 0;
  int levelLimit = 0;  // negative for none
  int immediateProbability = 0;
};

// The spawn limits of one kind of piece, and the counts that they are held against.
template <class Type>
class PieceLimits {
 public:
  // Rows keep the order in which they are added, and DrawImmediate depends on it.
  void AddRow(Type type, LimitItem item) {
    if (FindRow(type)) throw engine::Error("{} has two limit rows", engine::EnumName(type));
    rows.emplace_back(type, item);
  }

  // A type without a row is unlimited. With a limit of 3 a piece fits while 0 to 2 are counted,
  // and a limit of 0 allows none.
  bool FitsBoard(Type type) const {
    const LimitItem* row = FindRow(type);
    return !row || BoardCount(type) < row->boardLimit;
  }
  bool FitsLevel(Type type) const {
    const LimitItem* row = FindRow(type);
    return !row || row->levelLimit < 0 || LevelCount(type) < row->levelLimit;
  }
  // The first row, in file order, that wins its draw and is allowed.
  template <class Allows>
  Type DrawImmediate(Allows allows) const {
    // Each row reached makes its own draw, and a winner that is not allowed passes the turn to the
    // next row. A probability of 0 never wins, as draws start at 1.
    for (const auto& [type, row] : rows) {
      if (engine::Random::Range(1, 100) < row.immediateProbability && allows(type)) return type;
    }
    return Type::None;
  }

  void Add(Type type, int area) {
    ++boardCounts[type];
    ++levelCounts[type];
    ++boardAreaCounts[{area, type}];
  }
  void Remove(Type type, int area) {
    Decrease(boardCounts, type);
    Decrease(boardAreaCounts, {area, type});
  }
  void RemoveFromLevel(Type type) { Decrease(levelCounts, type); }

  int BoardCount(Type type) const { return Count(boardCounts, type); }
  int LevelCount(Type type) const { return Count(levelCounts, type); }
  int AreaCount(Type type, int area) const { return Count(boardAreaCounts, {area, type}); }

 private:
  // The pointer leads into the vector, so do not keep it across AddRow.
  const LimitItem* FindRow(Type type) const {
    const auto row = std::ranges::find(rows, type, &std::pair<Type, LimitItem>::first);
    return row == rows.end() ? nullptr : &row->second;
  }
  template <class Key>
  static int Count(const std::map<Key, int>& counts, const Key& key) {
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
  }
  template <class Key>
  static void Decrease(std::map<Key, int>& counts, const Key& key) {
    // A key that was never counted is left alone, not created.
    if (const auto found = counts.find(key); found != counts.end()) --found->second;
  }

  std::vector<std::pair<Type, LimitItem>> rows;
  std::map<Type, int> boardCounts;
  std::map<Type, int> levelCounts;
  std::map<std::pair<int, Type>, int> boardAreaCounts;
};

struct LimitModel {
  PieceLimits<DropType> drops;
  PieceLimits<ObstacleType> obstacles;  // counted by the base type of their family
};

}  // namespace Match3
