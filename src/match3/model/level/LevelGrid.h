#pragma once

#include <map>
#include <optional>
#include <string>

#include "match3/model/level/LevelWords.h"

namespace Match3 {

// Reads the grids of a level's text into its record: the first lays out the squares, and each further one
// adds to them. Whatever cannot be read throws engine::Error.
class LevelGrid {
 public:
  explicit LevelGrid(LevelData& level) : level(level) {}

  // From now on the word stands for that cell.
  void DefineKey(std::string_view word, std::string_view cell) { keys[std::string(word)] = cell; }
  void DefinePattern(std::string_view name, SpawnPatternData pattern);
  SpawnPatternData PatternNamed(std::string_view name) const;

  void BeginLayer(int rowCount);
  void ReadRow(const LevelWords::Words& cells);  // from the top
  void JoinPortals();

 private:
  using Arguments = LevelWords::Words;
  struct PortalEnds {
    std::optional<TutorialPositionData> in;
    std::optional<TutorialPositionData> out;
  };

  void ReadCell(SquareData& square, std::string_view cell, bool expandKeys);
  bool ReadPlainWord(SquareData& square, std::string_view word);
  bool ReadBlock(const SquareData& square, std::string_view word, const Arguments& arguments);
  bool ReadFixture(SquareData& square, std::string_view word, const Arguments& arguments);

  LevelData& level;
  std::map<std::string, std::string, std::less<>> keys;
  std::map<std::string, SpawnPatternData, std::less<>> patterns;
  std::map<std::string, PortalEnds> portals;
  int layerCount = 0;
  int rowsRead = 0;  // of the present layer
};

}  // namespace Match3
