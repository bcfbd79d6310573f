#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/managers/BaseManager.h"
#include "engine/base/Time.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class GameConfigurationManager;
class MockScoreManager;

ENGINE_ENUM(SeasonType, None, Christmas, Valentine, Easter, Summer, IndependenceDay);

// A yearly range of dates, from 04:00 UTC of its start day to 04:00 UTC of its end day, both excluded.
struct Season {
  void Fields(engine::Archive& a);

  ::quimbrell::SeasonType SeasonType = ::quimbrell::SeasonType::None;
  int StartDay = 0;
  int EndDay = 0;
  int StartMonth = 0;  // 1 to 12
  int EndMonth = 0;
};

// The catalogue "Seasons", in its own order: the first range that holds a date wins.
class SeasonCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override { a("Season", Seasons); }

  std::vector<Season> Seasons;
};

// Which seasonal event the café dresses up for: none below the level "SeasonalEvent.MinLevel" or while the
// app setting "seasonalEventEnabled" is off, else the first catalogue range that holds the server's date.
// Worked out at start and at every load of the main scene; seasonal components read it when they start.
class SeasonManager : public BaseManager {
 public:
  static constexpr char CollectionName[] = "Seasons";
  static constexpr char MainSceneName[] = "MainScene";

  SeasonType ActiveSeason() const { return _activeSeason; }
  void Check();
  // Takes effect at the next Check, and only where a season may show at all.
  void SetCheatSeason(std::optional<SeasonType> season) { _cheatSeason = season; }
  // "" for None, else "." and the season's name in lower case.
  std::string GetTranslationPrefix() const;

  // The season whose range holds `now`, in catalogue order; None when none does. A range whose dates do
  // not exist in now's year is logged and passed over.
  static SeasonType SeasonAt(const std::vector<Season>& seasons, engine::DateTime now);

  void Dispose() override;

 protected:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

 private:
  void OnSceneLoaded(const std::string& sceneName);

  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<GameConfigurationManager> gameConfigurationManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;

  std::shared_ptr<SeasonCollection> _seasonCollection;
  std::optional<SeasonType> _cheatSeason;
  SeasonType _activeSeason = SeasonType::None;
};

}  // namespace quimbrell
