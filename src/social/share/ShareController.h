#pragma once

namespace quimbrell {

struct EpisodeData;

// When the game invites the player to share a photo of the café, and whether they ever did from the
// invitation.
class ShareController {
 public:
  static bool ShowShareForEpisode(const EpisodeData& episode);
  static bool IsShared();
  static void MarkAsShared();
};

}  // namespace quimbrell
