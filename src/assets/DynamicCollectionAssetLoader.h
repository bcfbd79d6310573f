#pragma once

#include "assets/AssetLoader.h"

namespace quimbrell {

// For tools: while it is switched on, catalogues come from JSON files in the persistent folder.
class DynamicCollectionAssetLoader : public AssetLoader {
 public:
  explicit DynamicCollectionAssetLoader(std::string collectionBundle);

  // The switch holds for one version of the game only.
  static bool IsDynamicLoadEnabled();
  static void SetDynamicLoadEnabled(bool enabled);

 private:
  void RequestCollection(engine::TypeId type, const std::string& name, Answer answer) override;
};

}  // namespace quimbrell
