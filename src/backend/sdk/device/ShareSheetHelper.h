#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/signals/Event.h"

namespace engine {
struct Picture;
}

namespace NimbCore {

// Lets the player post a text, and perhaps a picture, through another application.
class ShareSheetHelper {
 public:
  using Text = std::optional<std::string>;

  static void ShareText(Text subject, Text text);
  static void ShareFileWithText(Text subject, Text text, const std::filesystem::path& file);
  // The picture is encoded and written away from the frame, and shared at a later one, once its file is
  // whole.
  static void ShareTextureWithText(Text subject, Text text, engine::Picture image);
  // Shares the screen as it is at the end of this frame, at a later one.
  static engine::Routine ShareScreenShotWithText(Text subject, Text text, engine::Action<> onComplete = {});
};

}  // namespace NimbCore
