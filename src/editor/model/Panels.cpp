/*
 * Moves level data into the side panels' rows and back, and turns typed text into numbers that the
 * rows may hold. The setters overwrite every row, so nothing of an earlier level stays in the
 * returned data, and the getters build fresh lists from the rows. Drop sets and board areas that
 * outgrow their rows wait in notShown and are appended after the rows' own entries, while surplus
 * goals are dropped. Typed numbers pass through ReadInteger, so unreadable text becomes 0 before
 * any clamping.
 */
#include "editor/model/Panels.h"

#include "engine/base/Text.h"

namespace Match3Editor {

using namespace Match3;

// Trimming comes first so that " 12 " reads as 12. A failed parse yields 0 instead of an error, so
// callers need no failure path.
int ReadInteger(const std::string& text) { return engine::ParseNumber<int>(engine::Trim(text)).value_or(0); }

// Unreadable text reads as 0 and so ends as 14; "75" ends as 60.
void TargetArea::EndLimitEdit(const std::string& text) { Limit = std::clamp(ReadInteger(text), 14, 60); }

// The upper bound is the limit as it stands at this moment: with Limit at 20, "35" becomes 20.
// std::clamp needs its bounds in order, so code that writes Limit directly must keep it at 0 or
// above.
void TargetArea::EndBoosterMoveEdit(const std::string& text) {
  BoosterActivationMove = std::clamp(ReadInteger(text), 0, Limit);
}

// "-5" and unreadable text both give 0, and GetTargets leaves out a row with that goal.
int TargetArea::ReadGoal(const std::string& text) { return std::clamp(ReadInteger(text), 0, 999); }

void TargetArea::SetTargets(const std::vector<TargetData>& targets) {
  // Without this reset, a level with fewer targets would still show the last goals of the level
  // before it.
  for (TargetData& row : rows) row = {};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (i >= rows.size()) {
      engine::Log::Warning(
          fmt::format("The goal panel has {} rows; goal {} is left out.", rows.size(), i + 1));
      continue;
    }
    rows[i] = targets[i];
  }
}

// Empty rows are closed up, not kept as gaps: if only the first and third rows are filled, two
// targets come back, and SetTargets would then show them in the first two rows.
std::vector<TargetData> TargetArea::GetTargets() const {
  std::vector<TargetData> targets;
  for (const TargetData& row : rows) {
    if (row.type != TargetType::None && row.goal > 0) targets.push_back(row);
  }
  return targets;
}

// The six rows must exist before Refresh runs, because it fills the rows it finds and adds none.
DropSets::DropSets() : DropSet(DropSet::DefaultSet()), _dropSets(6) { Refresh(); }

void DropSets::SetDropSet(const Match3::DropSet& dropSet) {
  DropSet = dropSet;
  Refresh();
}

// Rebuilds the rows and notShown from DropSet. SetWeight changes only the rows, so calling this
// without a new DropSet throws typed weights away.
void DropSets::Refresh() {
  // A level with fewer colours than rows leaves the others at weight 0, each with a colour that the
  // level does not name, in the colours' order, so that no colour has two rows.
  const std::size_t shown = std::min(DropSet.dropTypes.size(), _dropSets.size());
  // If a level names only Color2 and Color5, this holds Color1, Color3, Color4 and Color6, which
  // go to the last four rows in that order.
  std::vector<DropType> unnamed;
  for (int color = int(DropType::Color1); color <= int(DropType::Color6); ++color) {
    if (std::find(DropSet.dropTypes.begin(), DropSet.dropTypes.begin() + shown, DropType(color)) ==
        DropSet.dropTypes.begin() + shown)
      unnamed.push_back(DropType(color));
  }
  auto next = unnamed.begin();
  for (std::size_t i = 0; i < _dropSets.size(); ++i) {
    if (i < shown) {
      _dropSets[i].dropType = DropSet.dropTypes[i];
    } else {
      _dropSets[i].dropType = next != unnamed.end() ? *next++ : DropType::None;
    }
    // The rows hold whole weights, so 12.7 becomes 12. A colour without a matching probability
    // gets 0, which also guards against a shorter probability list.
    _dropSets[i].weight = i < DropSet.dropProbabilities.size() ? int(DropSet.dropProbabilities[i]) : 0;
  }
  // Emptied first, or colours kept from the previous drop set would be added to this one.
  notShown = {};
  for (std::size_t i = shown; i < DropSet.dropTypes.size(); ++i) {
    notShown.dropTypes.push_back(DropSet.dropTypes[i]);
    notShown.dropProbabilities.push_back(i < DropSet.dropProbabilities.size() ? DropSet.dropProbabilities[i]
                                                                              : 0);
  }
  if (!notShown.dropTypes.empty()) {
    engine::Log::Warning(fmt::format("The drop-set panel has {} rows; colours from {} on are kept unseen.",
                                     _dropSets.size(), shown + 1));
  }
  CalculateRealValues();
}

// Types and probabilities are paired by position, so both lists must grow together. Rows with
// weight 0 are returned too, which makes at least six pairs.
Match3::DropSet DropSets::GetDropSet() const {
  Match3::DropSet dropSet;
  for (const Row& row : _dropSets) {
    dropSet.dropTypes.push_back(row.dropType);
    dropSet.dropProbabilities.push_back(float(row.weight));
  }
  dropSet.dropTypes.insert(dropSet.dropTypes.end(), notShown.dropTypes.begin(), notShown.dropTypes.end());
  dropSet.dropProbabilities.insert(dropSet.dropProbabilities.end(), notShown.dropProbabilities.begin(),
                                   notShown.dropProbabilities.end());
  return dropSet;
}

// Integer division rounds down: three equal weights show 33 each, and a weight of 1 in a total of
// 300 shows 0 and stays unlit. Colours in notShown do not count towards the total.
void DropSets::CalculateRealValues() {
  int total = 0;
  for (const Row& row : _dropSets) total += row.weight;
  if (total == 0) return;
  for (Row& row : _dropSets) {
    row.share = row.weight * 100 / total;
    row.lit = row.share != 0;
  }
}

// A row out of range makes at() throw. Every share is worked out again because one weight changes
// the total for all rows.
void DropSets::SetWeight(std::size_t row, const std::string& text) {
  _dropSets.at(row).weight = std::clamp(ReadInteger(text), 0, 100);
  CalculateRealValues();
}

// The order here is also the order in which GetValues lists the disabled boosters.
DisabledBoosterArea::DisabledBoosterArea() {
  for (BoosterType type : {BoosterType::BombAndFirework, BoosterType::DoublePlanes, BoosterType::Rainbow,
                           BoosterType::Hammer, BoosterType::RainbowHammer}) {
    Toggles.emplace_back(type, true);
  }
}

void DisabledBoosterArea::SetValues(const std::vector<BoosterType>& disabled) {
  // Each toggle is written either way, so a booster that the previous level disabled is switched
  // on again.
  for (auto& [type, on] : Toggles) on = std::ranges::find(disabled, type) == disabled.end();
}

std::vector<BoosterType> DisabledBoosterArea::GetValues() const {
  std::vector<BoosterType> disabled;
  for (const auto& [type, on] : Toggles) {
    if (!on) disabled.push_back(type);
  }
  return disabled;
}

void MultiBoardPanel::InputGroup::SetData(const BoardAreaData& area) {
  startX = std::to_string(area.startX);
  startY = std::to_string(area.startY);
  endX = std::to_string(area.endX);
  endY = std::to_string(area.endY);
  enabled = true;
  separated = area.isSeparated;
}

void MultiBoardPanel::InputGroup::Clear() {
  startX = startY = endX = endY = "";
  enabled = false;
}

// The index is the row's own number from the constructor; SetData does not take over the one in
// the area.
BoardAreaData MultiBoardPanel::InputGroup::GetData() const {
  return {.index = Index,
          .startX = ReadInteger(startX),
          .startY = ReadInteger(startY),
          .endX = ReadInteger(endX),
          .endY = ReadInteger(endY),
          .isSeparated = separated};
}

MultiBoardPanel::MultiBoardPanel() : InputGroups(RowCount) {
  for (int i = 0; i < RowCount; ++i) InputGroups[i].Index = i + 1;
}

void MultiBoardPanel::SetData(const std::vector<BoardAreaData>& areas) {
  for (std::size_t i = 0; i < InputGroups.size(); ++i) {
    i < areas.size() ? InputGroups[i].SetData(areas[i]) : InputGroups[i].Clear();
  }
  const std::size_t shown = std::min(areas.size(), InputGroups.size());
  // shown never exceeds the number of areas, so the range is valid and is empty when all of them
  // fit. assign also discards what the last level left here.
  notShown.assign(areas.begin() + std::ptrdiff_t(shown), areas.end());
  if (!notShown.empty()) {
    engine::Log::Warning(fmt::format("The board-area panel has {} rows; areas from {} on are kept unseen.",
                                     InputGroups.size(), shown + 1));
  }
}

std::vector<BoardAreaData> MultiBoardPanel::GetData() const {
  std::vector<BoardAreaData> areas;
  for (const InputGroup& group : InputGroups) {
    // Disabled rows are skipped but the others keep their numbers: with rows 1 and 3 enabled, the
    // areas returned have indexes 1 and 3.
    if (group.enabled) areas.push_back(group.GetData());
  }
  areas.insert(areas.end(), notShown.begin(), notShown.end());
  return areas;
}

}  // namespace Match3Editor
