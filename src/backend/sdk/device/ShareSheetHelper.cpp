#include "backend/sdk/device/ShareSheetHelper.h"

#include <future>

#include "backend/sdk/RoutineManager.h"
#include "engine/Loop.h"
#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/File.h"
#include "engine/storage/Profile.h"
#include "host/Launcher.h"

namespace NimbCore {
namespace {

using Bytes = std::shared_ptr<const std::string>;

// The last picture share asked for. The next hands its file to the disk only once this one has been shared,
// so that the file holds the picture of the last share when every one is done.
engine::RoutineHandle lastStored;

// Encodes the picture on a thread of its own, hands the file to the storage's writer and shares it once the
// file is whole on the disk, where the application it is shared with reads it: the frame that asks neither
// encodes nor writes. A file that cannot be written is not shared, nor the older one of its name. On the
// stepped clock each wait is made between two frames, so that a run does not depend on the threads' speed.
engine::Routine StoreAndShare(ShareSheetHelper::Text subject, ShareSheetHelper::Text text,
                              engine::Picture image, std::string name, engine::RoutineHandle before,
                              engine::Action<> onShared) {
  const std::filesystem::path file = engine::Profile::PersistentFolder() / name;
  const std::shared_future<Bytes> png = std::async(std::launch::async, [image = std::move(image)] {
                                          return std::make_shared<const std::string>(image.EncodePng());
                                        }).share();
  engine::Loop::AwaitAfterFrame([png] { png.wait(); });
  co_await before;
  co_await engine::Until(
      [png] { return png.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });

  bool isFailed = false;
  const engine::Lifetime watching;
  engine::File::WriteFailed().Subscribe(
      watching, [&isFailed, file](const std::filesystem::path& failed, std::error_code) {
        if (failed == file) isFailed = true;
      });
  engine::File::WriteInBackground(file, png.get());
  const std::uint64_t written = engine::File::WritesHandedOver();
  engine::Loop::AwaitAfterFrame([written] { engine::File::AwaitWritten(written); });
  co_await engine::Until([written] { return engine::File::HaveWritten(written); });
  // The writer's failures are told at the start of a frame.
  co_await engine::NextFrame();
  if (isFailed) {
    engine::Log::Warning(fmt::format("{} is not shared: it could not be written", name));
    co_return;
  }
  ShareSheetHelper::ShareFileWithText(std::move(subject), std::move(text), file);
  engine::CallOnce(onShared);
}

engine::RoutineHandle Store(ShareSheetHelper::Text subject, ShareSheetHelper::Text text,
                            engine::Picture image, std::string name, engine::Action<> onShared = {}) {
  lastStored =
      RoutineManager::Instance()->Run(StoreAndShare(std::move(subject), std::move(text), std::move(image),
                                                    std::move(name), lastStored, std::move(onShared)));
  return lastStored;
}

}  // namespace

void ShareSheetHelper::ShareText(Text subject, Text text) {
  host::Launcher::Get().Share({std::move(subject), std::move(text)});
}

void ShareSheetHelper::ShareFileWithText(Text subject, Text text, const std::filesystem::path& file) {
  host::Launcher::Get().Share({std::move(subject), std::move(text), file});
}

void ShareSheetHelper::ShareTextureWithText(Text subject, Text text, engine::Picture image) {
  Store(std::move(subject), std::move(text), std::move(image), "image.png");
}

// An older screenshot is deleted first, so that it is never the one shared.
engine::Routine ShareSheetHelper::ShareScreenShotWithText(Text subject, Text text,
                                                          engine::Action<> onComplete) {
  co_await engine::EndOfFrame();
  engine::File::DeleteInBackground(engine::Profile::PersistentFolder() / "screenshot.png");
  co_await Store(std::move(subject), std::move(text), engine::Screen::Capture(), "screenshot.png",
                 std::move(onComplete));
}

}  // namespace NimbCore
