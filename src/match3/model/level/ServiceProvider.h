/*
 * Holds injected references to shared services and publishes itself through a static Instance when
 * it awakes. Code reaches a service through that Instance. The service types are only declared
 * here, so a caller must include the header of the service it uses.
 */
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {
class CheatManager;
class DeviceQualityManager;
class GameConfigurationManager;
class MockScoreManager;
class SocialPlatformAchievementsManager;
class SoundManager;
class TipManager;
}  // namespace quimbrell

namespace Match3 {

class LevelManager;
class LevelTestManager;

// The project-wide services, for the match-3 scene's code that is not injected itself.
class ServiceProvider : public engine::Component {
 public:
  // Empty until OnAwake has run, so nothing may use it earlier. If another provider awakes, it
  // takes the place of the first.
  static inline engine::Ref<ServiceProvider> Instance;

  engine::Inject<quimbrell::SoundManager> soundManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<LevelManager> levelManager;
  engine::Inject<quimbrell::MockScoreManager> mockScoreManager;
  engine::Inject<quimbrell::TipManager> tipManager;
  engine::Inject<quimbrell::GameConfigurationManager> gameConfigurationManager;
  engine::Inject<quimbrell::DeviceQualityManager> deviceQualityManager;
  engine::Inject<quimbrell::SocialPlatformAchievementsManager> socialPlatformAchievementsManager;
  engine::Inject<quimbrell::CheatManager> cheatManager;
  engine::Inject<LevelTestManager> levelTestManager;

 private:
  void OnAwake() override { Instance = this; }
};

}  // namespace Match3
