/*
 * Logs a warning where a phone would open its gallery, and leaves the picked file unset.
 */
#include "host/PicturePicker.h"

#include "engine/base/Log.h"

namespace host {

namespace {

class DesktopPicturePicker : public PicturePicker {
  void LaunchGallery() override { engine::Log::Warning("There is no gallery on the desktop."); }
};

}  // namespace

std::unique_ptr<PicturePicker> PicturePicker::MakeDesktopForm() {
  return std::make_unique<DesktopPicturePicker>();
}

}  // namespace host
