#pragma once

#include <optional>

#include "engine/content/BundleCache.h"
#include "engine/routines/Routine.h"

namespace engine {

class HttpCall;

// One attempt to get a bundle from a web or "file://" address. It stops when this object ends.
class BundleRequest {
 public:
  struct Options {
    std::optional<BundleVersion> cacheAs;  // taken from the cache if it is there, and else put there
    std::uint32_t crc = 0;                 // of the whole file; 0 leaves it unchecked
    std::int64_t size = 0;                 // likewise
    // Whether bytes of another size or checksum are refused. If not, those two only tell which bytes are
    // known whole, and have their assets checked as they are read rather than all at once.
    bool isStrict = true;
  };

  explicit BundleRequest(std::string address, Options options)
      : address(std::move(address)), options(std::move(options)) {}

  // From a file, or from the cache while loading goes first or when its bytes are at hand (stored in this
  // run, or read ahead), it ends in the frame that sends it; from the rest of the cache, whose file is then
  // read on another thread, as a large one's is where frames are timed, or from the web it takes a frame or
  // more.
  Routine Send();

  float Progress() const;
  std::int64_t DownloadedBytes() const;

  // Why nothing came; empty when something did.
  const std::string& Failure() const { return failure; }
  // Null after a failure, and also when what came was damaged or not the bundle asked for.
  const std::shared_ptr<Bundle>& Result() const { return bundle; }

 private:
  void ReadFile(std::string_view path);
  void Accept(std::shared_ptr<const std::string> bytes, const std::filesystem::path& source = {});

  std::string address;
  Options options;
  Lifetime lifetime;
  std::shared_ptr<HttpCall> call;
  std::string failure;
  std::shared_ptr<Bundle> bundle;
};

std::uint32_t Crc32(std::string_view bytes);

}  // namespace engine
