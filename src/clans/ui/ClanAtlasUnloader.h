#pragma once

#include "engine/injection/Container.h"
#include "engine/injection/Inject.h"

namespace quimbrell {

class SpriteAtlasLoader;

// Bound in the main scene's container, so that the club atlases go when that scene ends.
class ClanAtlasUnloader : public engine::IDisposable {
 public:
  void Dispose() override;

 private:
  engine::InjectOptional<SpriteAtlasLoader> atlasLoader;
};

}  // namespace quimbrell
