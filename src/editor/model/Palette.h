#pragma once

#include "editor/model/ToolData.h"

namespace Match3Editor {

// One button of the palette: its tool and the spawn limits that the level sets for the tool's piece.
struct PaletteEntry {
  ToolData tool;
  std::string group;  // the tool group, which a key cycles through
  Match3::DropLimitItemData DropLimit;
  Match3::ObstacleLimitItemData ObstacleLimit;
};

// Every tool that the editor offers, in palette order.
class Palette {
 public:
  // One tool for each thing a level can hold.
  static Palette Standard();

  const ToolData* Find(const ToolData& tool) const;
  std::string GetSprite(const ToolData& tool) const;
  engine::Vec2 GetSize(const ToolData& tool) const;
  engine::Vec2 GetAnchor(const ToolData& tool) const;

  // The limits that are set, obstacle limits before drop limits for one button.
  Match3::LimitData GetLimitData() const;
  // Each record goes to the first button of its type; one that no button has is logged and dropped.
  void SetLimitData(const Match3::LimitData& limits);

  std::vector<PaletteEntry> entries;
};

}  // namespace Match3Editor
