#pragma once

#include "app/SceneFlow.h"
#include "engine/content/Asset.h"
#include "engine/injection/Container.h"
#include "engine/render/Texture.h"
#include "engine/routines/Routine.h"
#include "engine/signals/Promise.h"

namespace Match3 {
class LevelManager;
}

namespace engine {
struct Sprite;
class Texture;
}  // namespace engine

namespace quimbrell {

class AssetBundleManager;
class BasePopup;
class LoadingAnimation;
class PopupManager;

// Switches scenes behind the curtain, which opens again when the new scene fires SceneReadySignal.
class LoadingManager : public engine::Object, public engine::IInitializable {
 public:
  static constexpr char NoPreviousScene[] = "Default";

  static inline engine::Ref<LoadingManager> Instance;

  LoadingManager() { Instance = this; }

  void Initialize() override;

  // Has the pictures that the curtain's scene names decoded on another thread, for the first switch, and
  // their textures made at every size that its hints grow through: once shown they stay up, as the curtain
  // is there at every switch. The pictures, or none after the first call.
  std::vector<std::shared_ptr<const engine::Texture>> DecodeCurtainAhead();

  // All three are ignored while a switch runs.
  void LoadMainScene();
  void LoadMatch3Scene();
  void Load(const std::string& scene, const std::string& curtainScene = {});

  // From the call until the curtain has opened again.
  bool IsLoading() const { return _loading; }

  void SetLoadingAnimation(engine::Ref<LoadingAnimation> animation);

  // Behind the closed curtain, as it closes and once a load's frames are done with what they wait for: holds
  // a frame, undrawn, while the window has a texture larger than a sheet that no drawn frame had room for
  // (see Texture::IsWaitingForRoom), whose time then makes it; a few at most, with a frame drawn between each
  // two.
  engine::Routine HoldFramesForRoom(engine::Promise done = {});

  std::string PreviousScene = NoPreviousScene;  // where the last switch began

 private:
  static engine::Promise LoadScene(const std::string& name);
  static engine::Promise UnloadScene(const std::string& name);

  engine::Promise CloseCurtain(const std::string& target);
  engine::Promise LeavePreviousScene();
  engine::Promise ReleasePreviousScene();
  void AskLevelBackgroundAhead();
  engine::Routine LetGoOfPreviousScene(engine::Promise done);
  engine::Routine ParseAhead(std::string scene);
  engine::Promise ReadAhead(const std::string& scene);
  engine::Routine BuildAhead(std::string scene, engine::Promise done);
  void Enter(const std::string& scene);
  void OpenCurtain();
  engine::Promise AwaitWrites();
  engine::Routine AwaitWritesUpTo(std::uint64_t count, engine::Promise done);

  engine::Inject<engine::SignalBus> _signalBus;
  engine::Inject<PopupManager> _popupManager;
  engine::Inject<Match3::LevelManager> _levelManager;
  engine::Inject<AssetBundleManager> _assetBundleManager;

  engine::Ref<LoadingAnimation> _loadingAnimation;
  std::vector<std::shared_ptr<engine::Asset>> _builtAhead;  // until the scene that names them has loaded
  // The pictures of the level on screen, whose decodes are kept while it is.
  std::vector<std::weak_ptr<const engine::Texture>> _keptAhead;
  // What the last level's read ahead built of its obstacles, their templates and state machines, which the
  // next level's finds built again.
  std::vector<std::shared_ptr<engine::Asset>> _builtForLevels;
  std::vector<engine::Ref<BasePopup>> _openBefore;  // the popups open when the switch began
  std::string _loadingScene = SceneNames::Loading;
  bool _loading = false;
  bool _isCurtainDecoded = false;
  // Holds the textures made for the curtain's pictures until each is first drawn, at whichever switch.
  engine::Texture::TexturesAhead _curtainTextures;
  // The next level's background, and what holds its texture made in the café until the level draws it.
  std::shared_ptr<engine::Sprite> _levelBackground;
  std::optional<engine::Texture::TexturesAhead> _levelBackgroundTexture;
};

}  // namespace quimbrell
