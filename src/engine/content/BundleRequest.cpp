#include "engine/content/BundleRequest.h"

#include <zlib.h>

#include "engine/Application.h"
#include "engine/FrameRecorder.h"
#include "engine/base/Time.h"
#include "engine/content/Bundle.h"
#include "engine/net/Http.h"
#include "engine/routines/FrameSlice.h"
#include "engine/storage/File.h"

namespace engine {
namespace {

constexpr std::string_view FileScheme = "file://";
// Frames that a load waits for what the cache's thread reads ahead, at most, before it reads the file itself.
constexpr int readAheadAwaited = 2;
// Where frames are timed, a file of the cache this large that nothing reads ahead is read, checked and opened
// on a thread of its own while loading goes first too: the language's font, 1.5 MB that no package holds,
// took 0.7 to 1.8 ms of a later start's fifth frame on three busy cores, beside a dozen preloads.
constexpr std::int64_t readApartBytes = 512 << 10;

// Throws at any damage that it looks for.
std::shared_ptr<Bundle> Open(const std::shared_ptr<const std::string>& bytes,
                             const BundleRequest::Options& expected) {
  if (!expected.isStrict) return Bundle::FromListedBytes(bytes, expected.crc, expected.size);
  if (expected.size != 0 && std::ssize(*bytes) != expected.size) throw Error("it has the wrong size");
  if (expected.crc != 0 && Crc32(*bytes) != expected.crc) throw Error("it has the wrong CRC");
  // The size and the checksum of the whole stand for those of each asset.
  return expected.size != 0 && expected.crc != 0 ? Bundle::FromWholeBytes(bytes) : Bundle::FromBytes(bytes);
}

std::shared_ptr<Bundle> OpenChecked(const std::shared_ptr<const std::string>& bytes,
                                    const BundleRequest::Options& expected) {
  auto bundle = Open(bytes, expected);
  if (expected.cacheAs && Hash128::Parse(bundle->Hash()) != expected.cacheAs->hash)
    throw Error("it is another version");
  return bundle;
}

}  // namespace

Routine BundleRequest::Send() {
  // While the player plays, one whose file the frame would read from the disk is read, checked and opened on
  // a thread of its own, as the start's are, and comes in a later frame, as a download does: opened in the
  // frame that asked, a news bundle held one for 66 ms, of which the main thread ran 12. While loading goes
  // first, at the start and behind a switch's curtain, it comes in the frame that asks, which a frame more
  // would only delay. On the stepped clock it comes in the next frame, which waits for the read, so that a
  // run does not depend on the reader's speed.
  const bool isPlaying = Application::BackgroundLoadingPriority() != ThreadPriority::High;
  const bool isReadApart = isPlaying || (FrameSlice::SecondsOfFrame() > 0 && options.size >= readApartBytes);
  if (options.cacheAs) {
    // Where frames are timed, one that the cache's thread is to read ahead is left to it for a frame or two,
    // rather than read, checked and opened here: a later start read the sounds' bundle inside a manager's
    // preload, 5.4 ms of one frame.
    for (int waited = 0; !isPlaying && waited < readAheadAwaited && FrameSlice::SecondsOfFrame() > 0 &&
                         BundleCache::IsBeingReadAhead(*options.cacheAs);
         ++waited)
      co_await NextFrame();
    if (const auto reading =
            isReadApart ? BundleCache::ReadInBackground({*options.cacheAs, options.crc, options.size})
                        : nullptr) {
      co_await NextFrame();
      if (!Time::IsStepped()) co_await Until([&] { return reading->IsDone(); });
      bundle = BundleCache::Load(*options.cacheAs, options.crc, options.size, *reading);
    } else {
      bundle = BundleCache::Load(*options.cacheAs, options.crc, options.size);
    }
  }
  if (bundle) co_return;
  if (address.starts_with(FileScheme)) co_return ReadFile(address.substr(FileScheme.size()));

  call = Http::Send({address}, lifetime);
  co_await Until([this] { return call->IsDone(); });
  const HttpResponse& response = call->Response();
  if (response.IsSuccess()) co_return Accept(std::make_shared<const std::string>(response.body));
  failure = response.error.empty() ? "Request aborted" : response.error;
}

float BundleRequest::Progress() const { return bundle ? 1 : call ? call->Progress() : 0; }

std::int64_t BundleRequest::DownloadedBytes() const {
  return call ? static_cast<std::int64_t>(call->DownloadedBytes()) : 0;
}

void BundleRequest::ReadFile(std::string_view path) {
  try {
    // An unpacked bundle still on its way to the disk is not copied, nor written into the cache again.
    Accept(File::ReadShared(path), path);
  } catch (const IoError& error) {
    failure = error.what();
  }
}

void BundleRequest::Accept(std::shared_ptr<const std::string> bytes, const std::filesystem::path& source) {
  const FrameRecorder::Scope scope("open a bundle");
  const FrameRecorder::Scope named(address.substr(address.rfind('/') + 1), true);
  try {
    bundle = OpenChecked(bytes, options);
    // One read from a file, as one taken from a package, is most often handed to nobody and then asked of the
    // cache: that load opens it again, sharing what was read of it, whatever becomes of this opening.
    if (options.cacheAs)
      BundleCache::Store(*options.cacheAs, std::move(bytes), source,
                         source.empty() ? nullptr : std::make_shared<const Bundle>(*bundle));
  } catch (const std::exception& error) {
    // A bundle that only found no room in the cache still serves this run.
    Log::Warning(fmt::format("The bundle {} was not kept: {}", address, error.what()));
  }
}

std::uint32_t Crc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace engine
