/*
 * Finds the difficulty by first settling which list of levels applies, and then which level number
 * to look up in it.
 */
#include "session/difficulty/LevelDifficultyUtils.h"

#include "engine/Engine.h"
#include "match3/model/level/LevelManager.h"
#include "session/LevelScene.h"
#include "session/MockScoreManager.h"
#include "session/tips/TipManager.h"

namespace quimbrell::LevelDifficultyUtils {

using Match3::LevelType;

LevelType GetActiveLevelType() {
  const engine::Inject<TipManager> tipManager;
  // The tip flag counts only inside a level scene, so a leftover value has no effect elsewhere.
  return LevelScene::IsActive() && tipManager->IsCurrentLevelTip ? LevelType::Tip : LevelType::Master;
}

Match3::LevelDifficultyType GetActiveLevelDifficulty() {
  const engine::Inject<Match3::LevelManager> levels;
  const engine::Inject<MockScoreManager> progress;
  const LevelType type = GetActiveLevelType();
  if (type == LevelType::Master && levels->IsRandomMode()) return Match3::LevelDifficultyType::NormalLevel;

  const int level = LevelScene::IsActive() ? levels->currentLevelNo : progress->GetLevel();
  // A player at level 501 of a list of 500 gets the difficulty of level 500.
  return levels->GetLevelDifficulty(std::min(level, levels->GetLevelCount(type)), type);
}

}  // namespace quimbrell::LevelDifficultyUtils
