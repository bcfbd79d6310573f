#pragma once

#include "engine/injection/Context.h"

namespace quimbrell {

// What lives only while the main scene is loaded: the café's areas and their life, the story's scenes.
class MainSceneInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace quimbrell
