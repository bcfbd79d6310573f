/*
 * Reads the level index from the bundle once at start-up, then answers questions about levels from
 * it and from the level texts it names. A lookup goes from type and number to the variant for the
 * active test group, then to its text, which is parsed and checked before anyone sees it. The last
 * good level is kept, so repeated questions about it need no new parse. Past the last main level,
 * a short saved history of replay numbers decides what is played. A record that is refused is
 * logged and treated as absent.
 */
#include "match3/model/level/LevelManager.h"

#include "backend/sdk/NimbManager.h"
#include "core/config/GameConfigurationManager.h"
#include "data/logs/LogExtraHandler.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "engine/content/Bundle.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Node.h"
#include "match3/model/IEnumerableExtensions.h"
#include "match3/model/level/LevelFault.h"
#include "session/MockScoreManager.h"
#include "session/tips/TipManager.h"

namespace Match3 {
namespace {

constexpr std::size_t AvoidedReplays = 4;

void LogRefusal(std::string_view name, std::string_view reason) {
  engine::Log::Error(fmt::format("{} cannot be used: {}", name, reason));
}

// Only a RecordError becomes an empty result; any other exception passes through to the caller.
template <class Record>
std::optional<Record> Parse(std::string_view name, std::string_view json) {
  try {
    return engine::FromJson<Record>(json);
  } catch (const engine::RecordError& error) {
    LogRefusal(name, error.what());
    return std::nullopt;
  }
}

// Gives null without a bundle, so callers need just one check for a missing text.
std::shared_ptr<engine::TextAsset> LoadText(engine::Bundle* bundle, std::string_view path) {
  return bundle ? bundle->Load<engine::TextAsset>(fmt::format("{}.txt", path)) : nullptr;
}

}  // namespace

ENGINE_COMPONENT(LevelManager);

// LoadData reads the saved section and the level choice reads configuration and the player's
// level, so those three managers must be ready first.
bool LevelManager::CanInitialize() const {
  return BaseManager::CanInitialize() && _dataManager->IsReady() && _gameConfigurationManager->IsReady() &&
         _mockScoreManager->IsReady();
}

engine::Routine LevelManager::PreloadAssets() {
  GetAssetBundle("levels", "level_manager",
                 [this](std::shared_ptr<engine::Bundle> bundle) { _levelBundle = std::move(bundle); });
  co_await WaitForAssets();
}

// The manager reports itself ready only after the index and the saved replays are in. It does so
// even when the index could not be read; lookups then find no level.
engine::Routine LevelManager::InitializeManager() {
  ReadIndex();
  LoadData();
  SetManagerReady();
  co_return;
}

void LevelManager::ReadIndex() {
  const auto text = LoadText(_levelBundle.get(), LevelInfoCollection::Path);
  auto index = text ? Parse<LevelInfoCollection>("The level index", text->text) : std::nullopt;
  if (!index) return;

  levelInfoCollection = {.updateTime = index->updateTime, .versionCode = index->versionCode};
  // The sort must be stable: variants with the same number keep the file's order, and
  // LevelMapByType::Get takes the first that fits.
  std::ranges::stable_sort(index->levelInfos, {}, &LevelInfo::levelNo);
  for (LevelInfo& info : index->levelInfos) {
    const std::optional<TestGroup> group = TestGroupUtility::FromString(info.group);
    if (!group) {
      // Only this variant is left out. It goes into neither the map nor the list, so counts and
      // lookups agree.
      LogRefusal(info.Path(), "its test group is unknown");
      continue;
    }
    info.testGroup = *group;
    levelMap.Add(info);
    levelInfoCollection.levelInfos.push_back(info);
  }
  quimbrell::LogExtraHandler::LevelVersionCode = index->versionCode;
  quimbrell::LogExtraHandler::LevelUpdateTime = index->updateTime;
}

void LevelManager::LoadData() {
  // With no saved section the list stays empty, and GetRandomLevelNo draws the first number when
  // it is asked.
  if (const auto saved = _dataManager->GetData<quimbrell::NimbRandomLevelsData>()) {
    randomLevelNumbers = saved->RandomLevelNumbers;
  }
}

void LevelManager::SaveData(bool) {
  const auto saved = _dataManager->GetData<quimbrell::NimbRandomLevelsData>();
  if (!saved) return;
  saved->RandomLevelNumbers = randomLevelNumbers;
  _dataManager->SetData(saved);
}

int LevelManager::GetLevelToLoad() {
  if (_tipManager->IsCurrentLevelTip) return _tipManager->GetTipLevel();
  return IsRandomMode() ? GetRandomLevelNo() : _mockScoreManager->GetLevel();
}

// The main levels are used up once the player's level exceeds their count: with 100 levels, level
// 100 is still a normal one and 101 starts the replays.
bool LevelManager::IsRandomMode() const {
  return GetLevelCount(LevelType::Master) < _mockScoreManager->GetLevel();
}

// Both ends are included. An inverted range shrinks to its lower end.
std::pair<int, int> LevelManager::RandomRange() const {
  const int first = _gameConfigurationManager->GetIntConfiguration("RandomMinLevel", 50);
  // The second setting is a distance from the end, not a level number. With 300 main levels and
  // both settings at 50 the range is 50 to 250; with 80 it would be 50 to 30, and becomes 50 to
  // 50.
  const int last =
      GetLevelCount(LevelType::Master) - _gameConfigurationManager->GetIntConfiguration("RandomMaxLevel", 50);
  return {first, std::max(first, last)};
}

// Draws and saves a number only when the history is empty. Otherwise it repeats the last one, so a
// lost or abandoned level comes back, also after a restart.
int LevelManager::GetRandomLevelNo() {
  if (randomLevelNumbers.empty()) {
    const auto [first, last] = RandomRange();
    randomLevelNumbers.push_back(engine::Random::Range(first, last + 1));
    Save();
  }
  return randomLevelNumbers.back();
}

void LevelManager::OnLevelSuccess() {
  if (!IsRandomMode()) return;
  // Five entries shrink to four before the draw, so the level just won and the three before it are
  // avoided. The new number makes it five again.
  if (randomLevelNumbers.size() > AvoidedReplays) randomLevelNumbers.erase(randomLevelNumbers.begin());

  std::vector<int> candidates;
  const auto [first, last] = RandomRange();
  for (int number = first; number <= last; ++number) {
    if (std::ranges::count(randomLevelNumbers, number) == 0) candidates.push_back(number);
  }
  IEnumerableExtensions::Shuffle(candidates);
  // When the history covers the whole range, nothing is added and the last number is played again.
  // A range of 50 to 50 with 50 in the history does this.
  if (!candidates.empty()) randomLevelNumbers.push_back(candidates.front());
  Save();
}

int LevelManager::GetLevelCount(LevelType type) const {
  // The main count comes from configuration, not from the index. Other types count distinct
  // numbers, so two variants of one level count once.
  if (type == LevelType::Master) return _gameConfigurationManager->GetIntConfiguration("MaxLevel", 100);
  return engine::IsDefined(type) ? levelMap.CountNumbers(type) : 0;
}

std::vector<LevelInfo> LevelManager::GetLevelInfos(LevelType type) const {
  std::vector<LevelInfo> infos = levelInfoCollection.levelInfos;
  engine::Log::Info(fmt::format("The index lists {} levels", infos.size()));
  // Filters a copy, so the index itself stays whole; the count logged above covers all types.
  std::erase_if(infos, [type](const LevelInfo& info) { return info.type != type; });
  return infos;
}

int LevelManager::GetDebugLevelCount(LevelType type) const {
  return static_cast<int>(GetLevelInfos(type).size());
}

// The pointer leads into levelMap, so it must not be kept across another Add.
const LevelInfo* LevelManager::GetLevelInfo(int levelNo, LevelType type) const {
  return levelMap.Get(type, levelNo, TestGroupUtility::GetActiveTestGroup(*_nimbManager));
}

std::optional<LevelData> LevelManager::GetLevelData(int levelNo, LevelType type) const {
  const LevelInfo* info = levelNo > 0 ? GetLevelInfo(levelNo, type) : nullptr;
  const auto text = info ? LoadText(_levelBundle.get(), info->Path()) : nullptr;
  if (!text) return std::nullopt;
  // The text object itself is the key, not its contents. Holding it in lastLevelText keeps its
  // address from being reused by another text, which would make a stale level match.
  if (text == lastLevelText) return lastLevelData;
  std::optional<LevelData> level = ReadLevel(info->Path(), text->text);
  // A refused level is read, and refused in the log, each time it is asked for.
  if (level) std::tie(lastLevelText, lastLevelData) = std::pair(text, level);
  return level;
}

std::optional<LevelData> LevelManager::ReadLevel(std::string_view name, std::string_view json) {
  std::optional<LevelData> level = Parse<LevelData>(name, json);
  // Parsing alone is not enough: a level that reads well but has a fault is also given back as
  // empty.
  return level && CanBuild(name, *level) ? std::move(level) : std::nullopt;
}

bool LevelManager::CanBuild(std::string_view name, const LevelData& levelData) {
  const std::optional<std::string> fault = FindLevelFault(levelData);
  if (fault) LogRefusal(name, *fault);
  return !fault;
}

LevelDifficultyType LevelManager::GetLevelDifficulty(int levelNo, LevelType type) const {
  const LevelInfo* info = GetLevelInfo(levelNo, type);
  // A level that is not in the index counts as normal, so both hard checks below are false for it.
  return info ? info->difficultyType : LevelDifficultyType::NormalLevel;
}

bool LevelManager::IsHardLevel(int levelNo, LevelType type) const {
  return GetLevelDifficulty(levelNo, type) == LevelDifficultyType::HardLevel;
}

bool LevelManager::IsSuperHardLevel(int levelNo, LevelType type) const {
  return GetLevelDifficulty(levelNo, type) == LevelDifficultyType::SuperHardLevel;
}

std::vector<TargetData> LevelManager::GetTargetsFor(int levelNo, LevelType type) const {
  return GetLevelData(levelNo, type).value_or(LevelData()).targets;
}

bool LevelManager::IsBoosterDisabled(BoosterType boosterType, int levelNo, LevelType levelType) const {
  const std::optional<LevelData> level = GetLevelData(levelNo, levelType);
  // A missing or refused level disables no booster.
  return level && std::ranges::count(level->disabledBoosterTypes, boosterType) > 0;
}

bool LevelManager::IsAnyBoosterDisabled(int levelNo, LevelType levelType) const {
  return IsBoosterDisabled(BoosterType::Rainbow, levelNo, levelType) ||
         IsBoosterDisabled(BoosterType::BombAndFirework, levelNo, levelType) ||
         IsBoosterDisabled(BoosterType::DoublePlanes, levelNo, levelType);
}

}  // namespace Match3
