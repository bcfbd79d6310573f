/*
 * Reads the text form of a level into a LevelText. Parser cuts the text into lines, and ReadLine
 * picks a reader by the first word of each; the reader takes the remaining words in order and
 * stores what they mean in the level data. Grid rows, keys and patterns go to LevelGrid, which
 * works on that same data. What depends on the whole level, such as portals and the ends of
 * columns, waits for Finish after the last line. An engine::Error on the way leaves Parse as a
 * LevelTextError with a line number.
 */
#include "match3/model/level/LevelText.h"

#include <ranges>

#include "engine/base/Text.h"
#include "match3/model/level/LevelGrid.h"

namespace Match3 {

using namespace LevelWords;

namespace {

constexpr float UsualWeight = 100;
// These two stand for a limit that the line leaves out.
constexpr int NoBoardLimit = 999;
constexpr int NoLevelLimit = -1;

// The words of one line, taken from the front.
class Line {
 public:
  // Drops a comment first. Without "//" find gives npos, and substr then keeps the whole line. A
  // line that holds only a comment has no words, so it also ends a grid.
  explicit Line(std::string_view text) : words(engine::Split(text.substr(0, text.find("//")))) {}

  bool IsDone() const { return next == words.size(); }
  const Words& All() const { return words; }

  std::string_view Take() {
    // words.back() needs at least one word, which holds because ReadLine returns on an empty line
    // before it takes anything.
    if (IsDone()) throw engine::Error("something is missing after \"{}\"", words.back());
    return words[next++];
  }
  // Moves on only if the word matches, so a reader can try one option after another on the same
  // word.
  bool TakeIf(std::string_view word) {
    const bool isNext = !IsDone() && words[next] == word;
    if (isNext) ++next;
    return isNext;
  }
  // Takes the next word to name it in the error. On a line with nothing left, Take throws its own
  // error instead: "spawn" alone reports that something is missing after "spawn".
  [[noreturn]] void Refuse() { throw engine::Error("\"{}\" does not belong here", Take()); }

 private:
  Words words;
  std::size_t next = 0;
};

// "r:60" or "?*5": the word, and the number if it has one.
std::pair<std::string_view, std::optional<int>> SplitNumber(std::string_view word, char separator) {
  // "r:60" gives "r" and 60, while "r" gives "r" and no number, so each caller chooses its own
  // default.
  const std::size_t at = word.find(separator);
  if (at == std::string_view::npos) return {word, std::nullopt};
  return {word.substr(0, at), Number(word.substr(at + 1))};
}

class Parser {
 public:
  // The lines keep views into the text, so the text must outlive the parser.
  explicit Parser(std::string_view text) {
    for (const auto line : std::views::split(text, '\n'))
      lines.emplace_back(std::string_view(line.begin(), line.end()));
  }

  LevelText Parse() {
    try {
      // ReadGrid also moves current, so an error in a grid row is reported for that row and not
      // for the "grid" line.
      for (; current < lines.size(); ++current) ReadLine(lines[current]);
      current = 0;
      Finish();
    } catch (const engine::Error& error) {
      throw LevelTextError(static_cast<int>(current) + 1, error.what());
    }
    return result;
  }

 private:
  void ReadLine(Line& line) {
    static constexpr std::pair<std::string_view, void (Parser::*)(Line&)> Readers[] = {
        {"grid", &Parser::ReadGrid},        {"key", &Parser::ReadKeys},
        {"colors", &Parser::ReadColors},    {"goal", &Parser::ReadGoals},
        {"pattern", &Parser::ReadPattern},  {"limit", &Parser::ReadLimit},
        {"spawn", &Parser::ReadSpawn},      {"exit", &Parser::ReadExit},
        {"area", &Parser::ReadArea},        {"tutorial", &Parser::ReadTutorial},
        {"disable", &Parser::ReadBoosters}, {"difficulty", &Parser::ReadDifficulty},
    };
    // Built anew on each call, unlike Readers, because it points into this parser's own result.
    const std::pair<std::string_view, int*> numbers[] = {
        {"moves", &level.moveLimit},
        {"background", &level.backgroundId},
        {"hint", &result.loadingHintId},
        {"boosters-at", &level.activateBoostersAt},
        {"tutorials-until", &level.tutorialMaxLevel},
    };

    if (line.IsDone()) return;
    const std::string_view name = line.Take();
    const auto isNamed = [name](const auto& entry) { return entry.first == name; };
    if (const auto reader = std::ranges::find_if(Readers, isNamed); reader != std::end(Readers)) {
      (this->*reader->second)(line);
    } else if (const auto number = std::ranges::find_if(numbers, isNamed); number != std::end(numbers)) {
      *number->second = Number(line.Take());
    } else {
      throw engine::Error("\"{}\" is no setting", name);
    }
    // Checked here for all settings, so a reader can simply stop at a word that it does not know.
    if (!line.IsDone()) line.Refuse();
  }

  // Its rows end at an empty line, or at the next grid.
  void ReadGrid(Line&) {
    // Finds the end first, because BeginLayer wants the number of rows. With "grid" at index 4 and
    // rows at 5 to 7, end is 8 and the layer has 3 rows. current then stops at 7, and the loop in
    // Parse goes on with 8.
    std::size_t end = current + 1;
    while (end < lines.size() && !lines[end].IsDone() && lines[end].All().front() != "grid") ++end;
    grid.BeginLayer(static_cast<int>(end - current - 1));
    while (current + 1 < end) grid.ReadRow(lines[++current].All());
  }

  void ReadKeys(Line& line) {
    while (!line.IsDone()) {
      const Words sides = engine::Split(line.Take(), "=");
      if (sides.size() != 2) throw engine::Error("write it like C=?+chain2");
      grid.DefineKey(sides[0], sides[1]);
    }
  }

  void ReadColors(Line& line) {
    // Replaces the default set, or an earlier "colors" line, instead of adding to it.
    level.dropSet = {};
    while (!line.IsDone()) {
      const auto [color, weight] = SplitNumber(line.Take(), ':');
      level.dropSet.dropTypes.push_back(Drop(color));
      // One weight for each colour, at the same index: "r:60 b" gives 60 and 100.
      level.dropSet.dropProbabilities.push_back(weight ? static_cast<float>(*weight) : UsualWeight);
    }
  }

  // The braces make the two Take calls run from left to right, goal before number. As arguments of
  // an ordinary function call their order would be open.
  void ReadGoals(Line& line) {
    while (!line.IsDone()) level.targets.push_back({Goal(line.Take()), Number(line.Take())});
  }

  void ReadPattern(Line& line) {
    const std::string_view name = line.Take();
    SpawnPatternData pattern;
    while (!line.IsDone()) {
      // Option words and pattern types are tried before items, since Item throws on a word it
      // cannot read. "?*5" adds five equal items, and "?" adds one.
      const auto [word, count] = SplitNumber(line.Take(), '*');
      if (word == "generator") {
        pattern.isGenerator = true;
      } else if (word == "immediate") {
        pattern.isImmediateSpawnAvailable = true;
      } else if (const auto type = engine::ParseEnum<SpawnPatternType>(word)) {
        pattern.type = *type;
      } else {
        for (int i = 0; i < count.value_or(1); ++i) pattern.patternItems.push_back(Item(word));
      }
    }
    grid.DefinePattern(name, std::move(pattern));
  }

  void ReadLimit(Line& line) {
    const std::string_view piece = line.Take();
    LimitItemData limit{NoBoardLimit, NoLevelLimit};
    // The options must come in this order. In "level 5 board 2" the word "board" is left over, and
    // ReadLine refuses it.
    if (line.TakeIf("board")) limit.boardLimit = Number(line.Take());
    if (line.TakeIf("level")) limit.levelLimit = Number(line.Take());
    if (line.TakeIf("chance")) limit.immediateProbability = Number(line.Take());

    // Obstacles are tried first because FindObstacle can say no, while Drop throws.
    if (const auto obstacle = FindObstacle(piece)) {
      level.limitData.obstacleLimits.push_back({limit, *obstacle});
    } else {
      level.limitData.dropLimits.push_back({limit, Drop(piece)});
    }
  }

  void ReadSpawn(Line& line) {
    if (!line.TakeIf("top")) line.Refuse();
    // A bare "spawn top" stores a default pattern. That differs from an empty topPattern, with
    // which MarkEnds adds no spawns.
    topPattern = line.IsDone() ? SpawnPatternData() : grid.PatternNamed(line.Take());
  }

  void ReadExit(Line& line) {
    if (!line.TakeIf("bottom")) line.Refuse();
    // Only noted here, because a grid may still follow. MarkEnds applies it.
    exitsAtBottom = true;
  }

  void ReadArea(Line& line) {
    const std::vector<TutorialPositionData> squares = Points(line.Take());
    // Points lists the squares from the smallest column and row to the largest, so the corners may
    // be written either way round. Areas are numbered from 1 in the order of their lines.
    level.boardAreas.push_back({static_cast<int>(level.boardAreas.size()) + 1, squares.front().x,
                                squares.front().y, squares.back().x, squares.back().y,
                                line.TakeIf("separated")});
  }

  void ReadTutorial(Line& line) {
    TutorialData& tutorial = level.tutorials.emplace_back();
    tutorial.tutorialType = Named<TutorialType>(line.Take(), "kind of tutorial");
    while (!line.IsDone()) {
      if (line.TakeIf("show")) {
        std::ranges::copy(Points(line.Take()), std::back_inserter(tutorial.positions));
      } else if (line.TakeIf("from")) {
        // "from" has to stand before "to", which moves this square on: "from 2,3 to 4,3" ends with
        // 2,3 as secondary and 4,3 as primary.
        tutorial.primaryPosition = Point(line.Take());
      } else if (line.TakeIf("to")) {
        // The hand that shows a swap moves from the secondary square to the primary one.
        tutorial.secondaryPosition = std::exchange(tutorial.primaryPosition, Point(line.Take()));
      } else if (line.TakeIf("arrow")) {
        tutorial.arrowPosition = Point(line.Take());
      } else if (line.TakeIf("angle")) {
        tutorial.arrowAngle = Number(line.Take());
      } else if (line.TakeIf("bubble")) {
        tutorial.bubblePosition = Point(line.Take());
      } else if (line.TakeIf("text")) {
        tutorial.bubbleTranslationKey = line.Take();
      } else if (line.TakeIf("goals")) {
        tutorial.highlightTargets = true;
      } else if (line.TakeIf("moves")) {
        tutorial.highlightMoves = true;
      } else {
        line.Refuse();
      }
    }
  }

  void ReadBoosters(Line& line) {
    while (!line.IsDone()) level.disabledBoosterTypes.push_back(Named<BoosterType>(line.Take(), "booster"));
  }

  void ReadDifficulty(Line& line) {
    // The values carry "Level" in their names, as NormalLevel does, so the text needs only
    // "normal".
    result.difficulty = Named<LevelDifficultyType>(fmt::format("{}-level", line.Take()), "difficulty");
  }

  void Finish() {
    if (level.squares.empty()) throw engine::Error("the level has no grid");
    // Waits until now because the "difficulty" line may come after others. A background that the
    // text gives, from 0 up, is kept.
    if (level.backgroundId < 0) level.backgroundId = static_cast<int>(result.difficulty);
    // Before MarkEnds, which looks through level.portals.
    grid.JoinPortals();
    for (int x = 0; x < level.width; ++x) MarkEnds(x);
  }

  void MarkEnds(int x) {
    // Only Base squares count, so gaps above or below them are skipped. Taking the first as the
    // top and the last as the bottom relies on the squares being stored from the top row down.
    auto column = level.squares | std::views::filter([x](const SquareData& square) {
                    return square.x == x && square.squareType == SquareType::Base;
                  });
    if (column.empty()) return;
    if (exitsAtBottom) column.back().exitPoint = true;

    SquareData& top = column.front();
    const auto leadsHere = [&](const PortalData& portal) { return portal.outX == x && portal.outY == top.y; };
    // A square that already spawns keeps its own pattern, and one that a portal leads to gets no
    // spawn.
    if (!topPattern || top.spawn || std::ranges::any_of(level.portals, leadsHere)) return;
    top.spawn = true;
    top.spawnPattern = *topPattern;
  }

  std::vector<Line> lines;
  std::size_t current = 0;
  // The -1 tells Finish that no background was given. level refers to result and grid to level, so
  // these three must stay in this order.
  LevelText result{.data = {.dropSet = DropSet::DefaultSet(), .backgroundId = -1}};
  LevelData& level = result.data;
  LevelGrid grid{level};
  std::optional<SpawnPatternData> topPattern;
  bool exitsAtBottom = false;
};

}  // namespace

LevelText LevelText::Parse(std::string_view text) { return Parser(text).Parse(); }

}  // namespace Match3
