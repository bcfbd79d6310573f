#pragma once

#include "match3/model/Vocabulary.h"

namespace quimbrell::LevelDifficultyUtils {

// Which list the level on screen comes from: Tip only inside a tip level's scene.
Match3::LevelType GetActiveLevelType();

// Of the level that is being played, or else of the player's next one.
Match3::LevelDifficultyType GetActiveLevelDifficulty();

}  // namespace quimbrell::LevelDifficultyUtils
