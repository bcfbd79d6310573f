#pragma once

#include <map>

#include "match3/model/Vocabulary.h"

namespace Match3Editor {

// Obstacles on the grid by family: every run of 50 values shares the key t + 1 - t mod 50.
class ObstacleCountService {
 public:
  ObstacleCountService();  // every family at 0

  static int ToBaseValue(Match3::ObstacleType type);
  void Increase(Match3::ObstacleType type) { ++_obstacleCount[ToBaseValue(type)]; }
  void Decrease(Match3::ObstacleType type) { --_obstacleCount[ToBaseValue(type)]; }
  int GetCount(Match3::ObstacleType type) const;

 private:
  std::map<int, int> _obstacleCount;
};

// Drops on the grid by type.
class DropCountService {
 public:
  DropCountService();

  void Increase(Match3::DropType type) { ++_dropCount[type]; }
  void Decrease(Match3::DropType type) { --_dropCount[type]; }
  int GetCount(Match3::DropType type) const;

 private:
  std::map<Match3::DropType, int> _dropCount;
};

}  // namespace Match3Editor
