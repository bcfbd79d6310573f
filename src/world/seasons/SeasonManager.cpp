/*
 * Works out which season is active and keeps it in _activeSeason until the next check.
 * PreloadAssets has to read the collection before InitializeManager makes the first check, and
 * each load of the main scene makes another, so a season that starts or ends in between shows only
 * then. Check applies the gates and SeasonAt matches the dates.
 */
#include "world/seasons/SeasonManager.h"

#include <fmt/format.h>

#include <chrono>

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "data/logs/LogManager.h"
#include "engine/base/Text.h"
#include "engine/scene/Scenes.h"
#include "session/MockScoreManager.h"

namespace quimbrell {
namespace {

constexpr char enabledSetting[] = "seasonalEventEnabled";
constexpr char minLevelKey[] = "SeasonalEvent.MinLevel";
constexpr int defaultMinLevel = 25;
constexpr auto dayStart = std::chrono::hours(4);

// "True" and "False" in any case, blanks around them ignored; anything else is false.
bool ReadsAsTrue(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // Settles the length first, so the loop cannot run past the text, and "1" or "yes" is false.
  if (text.size() != 4) return false;
  constexpr std::string_view word = "true";
  for (size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  }
  return true;
}

std::optional<engine::DateTime> DayOf(std::chrono::year year, int month, int day) {
  const std::chrono::year_month_day date{year, std::chrono::month(unsigned(month)),
                                         std::chrono::day(unsigned(day))};
  // The lower bounds are tested on the plain ints, since the unsigned casts lose the sign. ok()
  // rejects days that the year lacks, such as 29 February 2023.
  if (month < 1 || day < 1 || !date.ok()) return std::nullopt;
  return std::chrono::sys_days(date) + dayStart;
}

}  // namespace

ENGINE_ASSET(SeasonCollection);
ENGINE_COMPONENT(SeasonManager);

void Season::Fields(engine::Archive& a) {
  a("SeasonType", SeasonType);
  a("StartDay", StartDay);
  a("EndDay", EndDay);
  a("StartMonth", StartMonth);
  a("EndMonth", EndMonth);
}

engine::Routine SeasonManager::PreloadAssets() {
  ReadCollection(CollectionName, _seasonCollection);
  co_await WaitForAssets();
}

engine::Routine SeasonManager::InitializeManager() {
  Check();
  engine::Scenes::Loaded().Subscribe(this, [this](engine::Scene& scene) { OnSceneLoaded(scene.Name()); });
  SetManagerReady();
  co_return;
}

void SeasonManager::Dispose() {
  BaseManager::Dispose();
  // The subscribed callback holds a pointer to this manager, so it must not outlive it.
  engine::Scenes::Loaded().Unsubscribe(this);
}

void SeasonManager::OnSceneLoaded(const std::string& sceneName) {
  if (sceneName == MainSceneName) Check();
}

void SeasonManager::Check() {
  const bool enabled = ReadsAsTrue(nimbManager->getSettings(enabledSetting, "True"));
  const int minLevel = gameConfigurationManager->GetIntConfiguration(minLevelKey, defaultMinLevel);
  // The gates come before the cheat, so a cheat season also needs the setting and the level. With
  // the default of 25, level 24 gets None and level 25 passes.
  if (!enabled || mockScoreManager->GetLevel() < minLevel) {
    _activeSeason = SeasonType::None;
  } else if (_cheatSeason) {
    _activeSeason = *_cheatSeason;
  } else {
    _activeSeason = SeasonAt(_seasonCollection ? _seasonCollection->Seasons : std::vector<Season>(),
                             NimbCore::Timestamp::GetServerDateTime());
  }
}

SeasonType SeasonManager::SeasonAt(const std::vector<Season>& seasons, engine::DateTime now) {
  const std::chrono::year year =
      std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(now)).year();
  for (const Season& season : seasons) {
    const auto start = DayOf(year, season.StartMonth, season.StartDay);
    const auto end = DayOf(year, season.EndMonth, season.EndDay);
    if (!start || !end) {
      LogManager::sendLogErrorEvent(
          fmt::format("The season {} has a date that {} lacks: {}/{} to {}/{}",
                      engine::EnumName(season.SeasonType), int(year), season.StartMonth, season.StartDay,
                      season.EndMonth, season.EndDay),
          LogPriority::HIGH, "SeasonManager", "Check");
      // A bad entry costs only itself; the later seasons are still tried.
      continue;
    }
    // Both ends are exclusive and lie at 04:00: with end day 10 the season is over at 04:00 on the
    // 10th. When seasons overlap, the first in the list wins.
    if (*start < now && now < *end) return season.SeasonType;
  }
  return SeasonType::None;
}

std::string SeasonManager::GetTranslationPrefix() const {
  // No season gives an empty prefix, without the dot that otherwise leads the lowercased name.
  if (_activeSeason == SeasonType::None) return {};
  std::string name(engine::EnumName(_activeSeason));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "." + name;
}

}  // namespace quimbrell
