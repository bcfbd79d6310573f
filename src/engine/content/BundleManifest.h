#pragma once

#include "engine/content/Asset.h"

namespace engine {

// The hash of every bundle that one run of the packer published.
class BundleManifest : public Asset {
 public:
  static constexpr const char* assetName = "assetbundlemanifest";

  void Fields(Archive& a) override;

  OrderedMap<std::string, std::string> hashes;
};

}  // namespace engine
