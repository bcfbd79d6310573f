#pragma once

#include "assets/AssetDownloaderCollection.h"
#include "packer/BundlePlan.h"
#include "packer/Compiler.h"

namespace packer {

// Writes the output folder: the built-in resources, what ships beside them, and all that the content server
// serves. Files that are already right stay untouched, and those of earlier versions are removed.
class Publisher {
 public:
  Publisher(const BundlePlan& plan, std::filesystem::path folder) : plan(plan), folder(std::move(folder)) {}

  void Publish(const Content& content);

 private:
  std::vector<Items> Distribute(const Content& content, Items& builtIn) const;
  void PublishBundle(const BundlePlan::Bundle& bundle, const Items& items);
  void PublishCatalogueFiles(const Items& items);
  void PublishPackage(const BundlePlan::Package& package);
  std::string PublishCatalogues();
  void WriteBundle(const std::filesystem::path& file, const std::string& name, const Items& items);
  void RemoveLeftovers() const;

  std::filesystem::path Served(const std::string& fileName) const;
  std::filesystem::path Shipped(const std::string& fileName) const;

  const BundlePlan& plan;
  std::filesystem::path folder;
  quimbrell::AssetDownloaderCollection catalogue;
  quimbrell::AssetDownloaderCollection shippedCatalogue;
  std::set<std::filesystem::path> written;
};

}  // namespace packer
