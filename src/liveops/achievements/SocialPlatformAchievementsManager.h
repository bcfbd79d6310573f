#pragma once

#include <array>

#include "core/managers/BaseService.h"

namespace quimbrell {

class SocialApiManager;

// Each achievement's ids in the stores' listings: the Android one first, the Apple one second.
using AchievementIds = std::array<const char*, 2>;

struct SocialPlatformAchievementConstants {
#define QUIMBRELL_ACHIEVEMENT(name, id) \
  static constexpr AchievementIds name{"achievement_" id, "quimbrell." id};
  QUIMBRELL_ACHIEVEMENT(RENAME_PLAYER, "rename_player")
  QUIMBRELL_ACHIEVEMENT(RENAME_PET, "rename_pet")
  QUIMBRELL_ACHIEVEMENT(AREA_COMPLETE_1, "area_complete_1")
  QUIMBRELL_ACHIEVEMENT(AREA_COMPLETE_2, "area_complete_2")
  QUIMBRELL_ACHIEVEMENT(AREA_COMPLETE_3, "area_complete_3")
  QUIMBRELL_ACHIEVEMENT(AREA_COMPLETE_4, "area_complete_4")
  QUIMBRELL_ACHIEVEMENT(AREA_COMPLETE_5, "area_complete_5")
  QUIMBRELL_ACHIEVEMENT(AREA_COMPLETE_6, "area_complete_6")
  QUIMBRELL_ACHIEVEMENT(AREA_COMPLETE_7, "area_complete_7")
  QUIMBRELL_ACHIEVEMENT(LEARN_1_RECIPE, "learn_1_recipe")
  QUIMBRELL_ACHIEVEMENT(LEARN_5_RECIPES, "learn_5_recipes")
  QUIMBRELL_ACHIEVEMENT(LEARN_10_RECIPES, "learn_10_recipes")
  QUIMBRELL_ACHIEVEMENT(LEARN_15_RECIPES, "learn_15_recipes")
  QUIMBRELL_ACHIEVEMENT(REACH_5000_COIN, "reach_5000_coin")
  QUIMBRELL_ACHIEVEMENT(SEND_LIFE, "send_life")
  QUIMBRELL_ACHIEVEMENT(ACCEPT_LIFE, "accept_life")
  QUIMBRELL_ACHIEVEMENT(CHANGE_SKIN, "change_skin")
  QUIMBRELL_ACHIEVEMENT(READ_1_NEWSPAPER, "read_1_newspaper")
  QUIMBRELL_ACHIEVEMENT(READ_10_NEWSPAPER, "read_10_newspaper")
  QUIMBRELL_ACHIEVEMENT(READ_20_NEWSPAPER, "read_20_newspaper")
  QUIMBRELL_ACHIEVEMENT(RATE_APP, "rate_app")
  QUIMBRELL_ACHIEVEMENT(JOIN_TOURNAMENT, "join_tournament")
  QUIMBRELL_ACHIEVEMENT(TOURNAMENT_FIRST, "tournament_first")
  QUIMBRELL_ACHIEVEMENT(ORANGE_EVENT_FULL, "orange_event_full")
  QUIMBRELL_ACHIEVEMENT(DELIVERY_EVENT_FULL, "delivery_event_full")
  QUIMBRELL_ACHIEVEMENT(MATCH3_RAINBOW_RAINBOW_COMBO, "rainbow_rainbow_combo")
  QUIMBRELL_ACHIEVEMENT(LEVEL_250, "level_250")
  QUIMBRELL_ACHIEVEMENT(LEVEL_500, "level_500")
  QUIMBRELL_ACHIEVEMENT(LEVEL_750, "level_750")
  QUIMBRELL_ACHIEVEMENT(LEVEL_1000, "level_1000")
  QUIMBRELL_ACHIEVEMENT(USE_1_BOOSTER, "use_1_booster")
  QUIMBRELL_ACHIEVEMENT(USE_3_BOOSTERS, "use_3_boosters")
  QUIMBRELL_ACHIEVEMENT(WIN_STREAK_10, "win_streak_10")
#undef QUIMBRELL_ACHIEVEMENT
  static constexpr AchievementIds UNDEFINED{"googleplay-undefined", "gamecenter-undefined"};
  static constexpr std::array AREA_COMPLETE{AREA_COMPLETE_1, AREA_COMPLETE_2, AREA_COMPLETE_3,
                                            AREA_COMPLETE_4, AREA_COMPLETE_5, AREA_COMPLETE_6,
                                            AREA_COMPLETE_7};
};

// Forwards milestones to the platform's games service while the player is signed in to it. Nothing is
// remembered: a milestone is reported every time it is met, and the service ignores repeats.
class SocialPlatformAchievementsManager : public BaseService {
 public:
  // For the Android id, the first of the pair; progress runs from 0 to 100.
  void ReportProgress(const AchievementIds& achievementIds, double progress);
  // Adds steps to a stepped achievement of the Android id; the service knows its total, so max is unused.
  void Increment(const AchievementIds& achievementIds, int steps, int max);

 private:
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  engine::Inject<SocialApiManager> socialApiManager;
};

}  // namespace quimbrell
