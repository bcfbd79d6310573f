#pragma once

#include "clans/ui/ClanHintTween.h"
#include "engine/scene/Node.h"

namespace NimbCore {
class ConnectionManager;
}

namespace engine {
class Button;
class CanvasGroup;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class ClanManager;
class IAssetLoader;
class LoadingManager;
class LocalizedLabelUI;
class Match3ResultTracker;
class MessageManager;
class MockScoreManager;
class PointerArrow;
class PopupManager;
class SpriteAtlasLoader;
class TutorialManager;
struct ClanLeaveSignal;

// The clubs button of the main HUD. Hidden below level 25; up to level 39 it tells when clubs open. It loads
// the club atlases, downloading their bundle if need be, before it opens a club screen, introduces clubs
// once, and reports a kick from the club.
class ClanButton : public engine::Component {
 public:
  static constexpr char BundleName[] = "atlas_clan";

  void Fields(engine::Archive& a) override;
  // An arrow at the button for that long, unless one shows already.
  void ShowArrow(float duration);
  void OnClick();

  engine::Ref<engine::Button> Button;
  engine::Ref<LocalizedLabelUI> TweenText;

 private:
  void OnStart() override;
  void OnDestroy() override;
  engine::Routine Begin();
  void LoadAtlases(engine::Action<> then);
  void OpenClanPopup();
  void OnLeave(const ClanLeaveSignal& signal);
  void PlayNotAvailableTween();
  bool IsIntroduced() const;
  engine::Ref<engine::CanvasGroup> NotAvailableHint() const;

  engine::Inject<ClanManager> clanManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<MockScoreManager> scoreManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<IAssetLoader> assetLoader;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<SpriteAtlasLoader> atlasLoader;
  engine::Inject<TutorialManager> tutorialManager;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<Match3ResultTracker> resultTracker;

  engine::Ref<PointerArrow> _arrow;
  ClanHintTween _tweenSequence{.axis = engine::Horizontal, .rise = 50, .settle = 50, .restarts = true};
};

}  // namespace quimbrell
