#pragma once

#include "engine/content/Template.h"

namespace Match3 {

ENGINE_ENUM(Match3AudioType, BoxClick, BoxDestroy1, BoxDestroy2, HoneyDestroy, HoneyFlower1, HoneyFlower2,
            HoneyBee, IceDestroy1, IceDestroy2, ChainClick, ChainDestroy, CandleDestroy1, CandleDestroy2,
            CoconutClick, CoconutDestroy1, CoconutDestroy2, JamDestroy, JellyClick, JellyDestroy, WallDestroy,
            Breadster, IceCreamDestroy1, IceCreamDestroy2, TeaCupFall, TeaCupDestroy, GarlandDestroy,
            GarlandClick, PiggyBankDestroy1);

// Plays the one-shot sounds of obstacles, blocks and teacups, each from a pool of its own.
class AudioPool : public engine::Component {
 public:
  static inline engine::Ref<AudioPool> Instance;

  void Fields(engine::Archive& a) override;

  // A type without a template is silent.
  void Play(Match3AudioType type);

 private:
  void OnAwake() override { Instance = this; }

  std::map<Match3AudioType, std::shared_ptr<engine::Template>> templates;
};

}  // namespace Match3
