#include "backend/sdk/device/ShareSheetHelper.h"

#include "engine/render/Screen.h"
#include "engine/storage/File.h"
#include "engine/storage/Profile.h"
#include "host/Launcher.h"

namespace NimbCore {
namespace {

std::filesystem::path Store(const engine::Picture& image, std::string_view name) {
  const std::filesystem::path file = engine::Profile::PersistentFolder() / name;
  engine::File::Write(file, image.EncodePng());
  return file;
}

}  // namespace

void ShareSheetHelper::ShareText(Text subject, Text text) {
  host::Launcher::Get().Share({std::move(subject), std::move(text)});
}

void ShareSheetHelper::ShareFileWithText(Text subject, Text text, const std::filesystem::path& file) {
  host::Launcher::Get().Share({std::move(subject), std::move(text), file});
}

void ShareSheetHelper::ShareTextureWithText(Text subject, Text text, const engine::Picture& image) {
  ShareFileWithText(std::move(subject), std::move(text), Store(image, "image.png"));
}

engine::Routine ShareSheetHelper::ShareScreenShotWithText(Text subject, Text text,
                                                          engine::Action<> onComplete) {
  co_await engine::EndOfFrame();
  const std::filesystem::path file = Store(engine::Screen::Capture(), "screenshot.png");
  co_await engine::NextFrame();
  ShareFileWithText(subject, text, file);
  engine::CallOnce(onComplete);
}

}  // namespace NimbCore
