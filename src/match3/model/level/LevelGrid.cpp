/*
 * Turns the words in a level's grids into squares, blocks, gnomes, cloths and portals. BeginLayer
 * must come before the rows of each grid, and keys and patterns before the rows that use them. A
 * cell is split at its plus signs, and each part is tried as a key, a plain word, a block and a
 * fixture, in that order. Portal ends are gathered by name across all grids, so JoinPortals has to
 * wait until the last one is read.
 */
#include "match3/model/level/LevelGrid.h"

#include "engine/base/Text.h"
#include "match3/model/gnomes/GnomeModel.h"

namespace Match3 {

using namespace LevelWords;

namespace {

// Matched against the whole part, so "spawn" alone sets the flag here, while "spawn:PATTERN" goes
// on to ReadFixture.
constexpr std::pair<std::string_view, bool SquareData::*> Flags[] = {
    {"spawn", &SquareData::spawn},
    {"exit", &SquareData::exitPoint},
    {"noshuffle", &SquareData::disableShuffle},
    {"nojam", &SquareData::disableJamSpread},
    {"nomachine", &SquareData::disableIceCreamMachine},
};

void RequireCount(const Words& arguments, std::size_t least, std::size_t most, std::string_view example) {
  if (arguments.size() < least || arguments.size() > most) throw engine::Error("write it like {}", example);
}

// The record names the base, which for a horizontal gnome is at the right end.
GnomeData GnomeFromTopLeft(const SquareData& square, std::string_view shapeName) {
  // If a shape spans columns -1 to 0, a word at x 3 gives a base at x 4, and the gnome's left end
  // stays on the word.
  const auto type = Named<GnomeType>(fmt::format("gnome{}", shapeName), "shape of gnome");
  const int leftmost = std::ranges::min(GnomeModelFactory::GetShape(type), {}, &SquarePosition::col).col;
  return {square.x - leftmost, square.y, type};
}

}  // namespace

void LevelGrid::DefinePattern(std::string_view name, SpawnPatternData pattern) {
  // A later definition replaces an earlier one, but squares already read keep the copy they were
  // given.
  patterns[std::string(name)] = std::move(pattern);
}

SpawnPatternData LevelGrid::PatternNamed(std::string_view name) const {
  const auto found = patterns.find(name);
  if (found == patterns.end()) throw engine::Error("no pattern \"{}\" stands above", name);
  return found->second;
}

void LevelGrid::BeginLayer(int rowCount) {
  // The first grid sets the height, and later ones must match it.
  if (++layerCount == 1) level.height = rowCount;
  if (rowCount != level.height)
    throw engine::Error("this grid has {} rows, and the first has {}", rowCount, level.height);
  rowsRead = 0;
}

void LevelGrid::ReadRow(const Words& cells) {
  // True only for the first row of the first grid, which thereby sets the width.
  if (level.squares.empty()) level.width = static_cast<int>(cells.size());
  if (std::ssize(cells) != level.width)
    throw engine::Error("this row has {} cells, and the first has {}", cells.size(), level.width);

  for (int x = 0; x < level.width; ++x) {
    const bool isBlank = cells[x] == ".";
    // The first grid stores holes as well, which keeps the index below valid. Rows arrive from the
    // top while y counts from the bottom: with a height of 9, the first row gets y 8.
    if (layerCount == 1)
      level.squares.push_back(
          {x, level.height - 1 - rowsRead, isBlank ? SquareType::None : SquareType::Base});
    if (isBlank) continue;

    // With a width of 9, x 4 in the third row is square 2 * 9 + 4 = 22.
    SquareData& square = level.squares[rowsRead * level.width + x];
    if (square.squareType == SquareType::None) throw engine::Error("\"{}\" stands over a hole", cells[x]);
    ReadCell(square, cells[x], true);
  }
  ++rowsRead;
}

void LevelGrid::ReadCell(SquareData& square, std::string_view cell, bool expandKeys) {
  for (const std::string_view part : engine::Split(cell, "+")) {
    // A key takes precedence over a built-in word of the same name. It is expanded only once, so a
    // key whose cell contains its own word cannot recurse without end.
    if (const auto key = keys.find(part); expandKeys && key != keys.end()) {
      ReadCell(square, key->second, false);
      continue;
    }
    if (ReadPlainWord(square, part)) continue;

    // "machine:4,2" gives the word "machine" and the arguments 4 and 2. Without a colon the whole
    // part is the word, and there are no arguments.
    const std::string_view word = part.substr(0, part.find(':'));
    const Arguments arguments = engine::Split(part.substr(word.size()), ":,");
    if (!ReadBlock(square, word, arguments) && !ReadFixture(square, word, arguments)) {
      throw engine::Error("\"{}\" means nothing in a grid", part);
    }
  }
}

bool LevelGrid::ReadPlainWord(SquareData& square, std::string_view word) {
  // Both leave the square as it is; in the first grid they still make it a Base square rather than
  // a hole.
  if (word == "_" || word == "#") return true;
  for (const auto& [name, flag] : Flags) {
    if (name == word) return square.*flag = true;
  }
  // A word known as both a drop and an obstacle sets both. A later drop replaces the earlier one,
  // whereas obstacles add up in the order written.
  const auto drop = FindDrop(word);
  const auto obstacle = FindObstacle(word);
  if (drop) square.drop.dropType = *drop;
  if (obstacle) square.obstacles.push_back({*obstacle});
  return drop || obstacle;
}

bool LevelGrid::ReadBlock(const SquareData& square, std::string_view word, const Arguments& arguments) {
  BlockData block{square.x, square.y};
  if (word == "cupcake" || word == "pie") {
    RequireCount(arguments, 1, 1, fmt::format("{}:4", word));
    block.blockType = word == "pie" ? BlockType::PieBlock : BlockType::CupcakeBlock;
    block.itemAmount = Number(arguments[0]);
  } else if (word == "smoothie") {
    block.blockType = BlockType::SmoothieBlock;
    for (const std::string_view slot : arguments)
      block.dropTypes.push_back(slot == "_" ? DropType::None : Drop(slot));
  } else if (word == "machine") {
    RequireCount(arguments, 2, 3, "machine:4,2 or machine:4,2,PATTERN");
    block.blockType = BlockType::IceCreamMachineBlock;
    block.itemAmount = Number(arguments[0]);
    block.secondaryItemsAmount = {Number(arguments[1])};
    // Without a third argument the pattern stays the default one, an empty Loop.
    if (arguments.size() == 3) block.spawnPatternData = PatternNamed(arguments[2]);
  } else {
    return false;
  }
  level.blocks.push_back(std::move(block));
  return true;
}

bool LevelGrid::ReadFixture(SquareData& square, std::string_view word, const Arguments& arguments) {
  if (word == "spawn") {
    RequireCount(arguments, 1, 1, "spawn:PATTERN");
    square.spawn = true;
    square.spawnPattern = PatternNamed(arguments[0]);
  } else if (word == "in" || word == "out") {
    RequireCount(arguments, 1, 1, "in:a and out:a");
    // Creates the entry at the first mention, so either end may come first.
    PortalEnds& ends = portals[std::string(arguments[0])];
    auto& end = word == "in" ? ends.in : ends.out;
    if (end) throw engine::Error("there are two of {}:{}", word, arguments[0]);
    end = {square.x, square.y};
  } else if (word == "gnome") {
    RequireCount(arguments, 1, 1, "gnome:2x1h");
    level.gnomes.push_back(GnomeFromTopLeft(square, arguments[0]));
  } else if (word == "cloth") {
    const Words size = engine::Split(arguments.empty() ? "" : arguments[0], "x");
    // A size that is not two numbers joined by x passes an empty list instead, so the count fails
    // before size[0] and size[1] are read.
    RequireCount(size.size() == 2 ? arguments : Words(), 3, 3, "cloth:3x2,r,10");
    // The corners are inclusive, hence the 1: "cloth:3x2,r,10" at [2,5] ends at [4,4].
    level.tableCloths.push_back({square.x, square.y, square.x + Number(size[0]) - 1,
                                 square.y - Number(size[1]) + 1, Goal(arguments[1]), Number(arguments[2])});
  } else {
    return false;
  }
  return true;
}

// Meant to run once, since each call appends the pairs again. They come out in the order of their
// names, not of their places in the grid.
void LevelGrid::JoinPortals() {
  for (const auto& [name, ends] : portals) {
    if (!ends.in || !ends.out) throw engine::Error("portal {} has only one end", name);
    level.portals.push_back({ends.in->x, ends.in->y, ends.out->x, ends.out->y});
  }
}

}  // namespace Match3
