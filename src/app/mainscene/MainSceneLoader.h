/*
 * Declares the component that brings the café up in one long routine. Start locks popups and item
 * interaction, waits for quests, skins and area and item data, builds the areas and fires
 * SceneReadySignal. Later, with two scenes left and tournaments ready, it starts the message sync
 * and ends in LoginAndStart, which lifts both locks.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace quimbrell {

class AreaDataManager;
class CharacterManager;
class IsometricCameraController;
class ExtendedQuestManager;
class IdleManager;
class AtlasManager;
class ClanHelpManager;
class ClanMessageManager;
class ItemInteractionManager;
class ProgressTracker;
class SkinInfoManager;
class AreaLoader;
class Hud;
class ItemDataManager;
class MessageManager;
class TournamentManager;
class MockScoreManager;
class PopupManager;

// Starts the main scene, each time it is loaded: under the preloader, or behind the curtain.
class MainSceneLoader : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override { Run(Start()); }
  // Stops the message sync, sets both club check periods to 0 and releases the atlases, which the
  // next Start loads again.
  void OnDestroy() override;

  engine::Routine Start();
  // The popup lock goes after the start checks, and item interaction returns last, once
  // MainSceneLoaderCompleteSignal has fired.
  void LoginAndStart();
  // Runs beside Start, so a club service that never gets ready does not hold up the café.
  engine::Routine StartClubPolls();

  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<ClanMessageManager> clanMessageManager;
  engine::Inject<ClanHelpManager> clanHelpManager;
  engine::Inject<TournamentManager> tournamentManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<AreaDataManager> areaDataManager;
  engine::Inject<AreaLoader> areaLoader;
  engine::Inject<ItemDataManager> itemDataManager;
  engine::Inject<AtlasManager> atlasManager;
  engine::Inject<ItemInteractionManager> itemInteractionManager;
  engine::Inject<SkinInfoManager> skinInfoManager;
  engine::Inject<CharacterManager> characterManager;
  engine::Inject<IsometricCameraController> cameraController;
  engine::Inject<ExtendedQuestManager> extendedQuestManager;
  engine::Inject<IdleManager> idleManager;

  engine::Ref<Hud> hud;
  std::shared_ptr<ProgressTracker> _progressTracker;  // "MainScene", which the preloader follows
};

}  // namespace quimbrell
