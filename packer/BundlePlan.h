#pragma once

#include "assets/AssetVersionInfo.h"
#include "packer/SourceFile.h"

namespace packer {

// bundles.xml, read: which sources are downloaded, in which bundle, and when.
struct BundlePlan {
  struct Bundle {
    quimbrell::AssetDownloader record;  // so far only its name and requirements
    std::vector<std::string> prefixes;
    bool isShipped = false;
  };

  struct Package {
    quimbrell::AssetPackageDownloader record;
    std::vector<size_t> bundles;
  };

  explicit BundlePlan(const SourceFile& file);

  // The position of the bundle that takes this source; none for what is built in.
  std::optional<size_t> BundleOf(std::string_view source) const;

  std::vector<Bundle> bundles;
  std::vector<Package> packages;

 private:
  void AddBundle(const XmlSource& source, pugi::xml_node element);
};

}  // namespace packer
