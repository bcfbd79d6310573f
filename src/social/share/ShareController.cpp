/*
 * Decides from one stored flag when to invite the player to share: until the first share after
 * episodes numbered 4 and up, later only at the end of an area.
 */
#include "social/share/ShareController.h"

#include "engine/storage/Preferences.h"
#include "story/quests/StoryData.h"

namespace quimbrell {
namespace {

constexpr char SharedKey[] = "quimb.photo.isshared";

}  // namespace

bool ShareController::ShowShareForEpisode(const EpisodeData& episode) {
  return IsShared() ? episode.IsEndOfArea : episode.episodeNo > 3;
}

// A key never written reads as 0, not shared.
bool ShareController::IsShared() { return engine::Preferences::GetInt(SharedKey, 0) == 1; }

void ShareController::MarkAsShared() {
  engine::Preferences::SetInt(SharedKey, 1);
  engine::Preferences::Save();
}

}  // namespace quimbrell
