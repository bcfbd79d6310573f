/*
 * Runs the club button from scene start to the opening of a club screen. OnStart launches the
 * routine Begin, which waits for the scenes and the club manager, queues any kick notice or
 * introduction, and subscribes to clicks and leave signals last. A click then passes the level
 * gate, the bundle download and the atlas load in that order before OpenClanPopup picks the
 * screen. The tutorial flag behind IsIntroduced overrides the level limits throughout.
 */
#include "clans/ui/ClanButton.h"

#include "app/TutorialManager.h"
#include "app/failures/DownloadingPopup.h"
#include "app/failures/NoConnectionPopup.h"
#include "app/loading/LoadingManager.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/messages/NimbMessageInfo.h"
#include "clans/ClanSignals.h"
#include "clans/manager/ClanManager.h"
#include "clans/ui/ClanJoinPopup.h"
#include "clans/ui/ClanKickedPopup.h"
#include "clans/ui/ClanPopup.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/managers/IAssetLoader.h"
#include "core/popups/PopupManager.h"
#include "core/ui/PointerArrow.h"
#include "engine/Engine.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Ui.h"
#include "session/MockScoreManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "social/MessageManager.h"
#include "world/atlases/SpriteAtlasLoader.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanButton);

namespace {
constexpr int visibleLevel = ClanConstants::ClanButtonVisibleLevel;  // the button shows from here
constexpr int minLevel = ClanConstants::ClanMinLevel;                // clubs stay locked up to here
constexpr int kickedPriority = 950;
constexpr int introductionPriority = 125;
const std::vector<std::string> atlasNames = {"ClanAtlas", "ClanEmblemAtlas"};
}  // namespace

void ClanButton::Fields(engine::Archive& a) {
  a("Button", Button);
  a("TweenText", TweenText);
}

bool ClanButton::IsIntroduced() const {
  return tutorialManager->IsTutorialComplete(TutorialDataType::ClanEnterPopupOpened);
}

void ClanButton::OnStart() {
  if (const auto hint = NotAvailableHint()) hint->node->SetActive(false);
  Run(Begin());
}

engine::Ref<engine::CanvasGroup> ClanButton::NotAvailableHint() const {
  if (!TweenText) return nullptr;
  // The text fades with whatever frames it.
  if (const auto parent = TweenText->node->Parent()) {
    // The parent's own group is preferred. Without one the text gets a group itself, so a set
    // TweenText yields something to fade either way.
    if (const auto group = parent->Get<engine::CanvasGroup>()) return group;
  }
  return TweenText->node->GetOrAdd<engine::CanvasGroup>();
}

engine::Routine ClanButton::Begin() {
  co_await engine::Until([] { return engine::Scenes::All().size() <= 2; });
  // Ending here skips the subscriptions at the end of the routine, so a button hidden at level 24
  // takes no clicks until a new one starts at level 25 or later.
  if (scoreManager->GetLevel() < visibleLevel && !IsIntroduced()) {
    node->SetActive(false);
    co_return;
  }
  if (!clanManager->IsReady()) {
    Button->SetInteractable(false);
    co_await engine::Until([this] { return clanManager->IsReady(); });
  }
  Button->SetInteractable(true);

  // Kicks that the mailbox still holds are told now.
  for (const auto& message : messageManager->GetMessages(NimbCore::NimbMessageType::ClanSystemMessage)) {
    // A message without a readable payload or with another subtype is passed over, and each kick
    // found queues a popup of its own.
    const auto payload = message->GetMessage<NimbCore::NimbClanSystemMessage>();
    if (payload && payload->SubType == static_cast<int>(ClanSystemMessageType::Kick))
      popupManager->Queue<ClanKickedPopup>(kickedPriority, nullptr, message);
  }

  // Clubs are introduced once, from level 40, and not straight after a lost level.
  const auto results = resultTracker->GetSessionResults();
  // The newest result is found by its index and not by its place in the list: of 3, 5 and 4 it is
  // 5. It stays null when the session has no results, which counts as not having lost. It points
  // into the local list above, which must outlive it.
  const Match3Result* last = nullptr;
  for (const Match3Result& result : results) {
    if (!last || result.sessionIndex > last->sessionIndex) last = &result;
  }
  // The bundle must be cached already, so the introduction by itself starts no download.
  if (assetLoader->IsBundleCached(BundleName) && scoreManager->GetLevel() > minLevel &&
      !tutorialManager->IsTutorialComplete(TutorialDataType::ClanJoinPopupOpened) && !IsIntroduced() &&
      (!last || last->resultType == Match3ResultType::Win)) {
    LoadAtlases([this] { popupManager->Queue<ClanJoinPopup>(introductionPriority); });
  }

  Button->onClick.Subscribe(this, &ClanButton::OnClick);
  signalBus->Subscribe<ClanLeaveSignal>(this, &ClanButton::OnLeave);
}

void ClanButton::LoadAtlases(engine::Action<> then) {
  atlasLoader->LoadAtlases(atlasNames, engine::Guard(this, [then](const auto& atlases) {
                             // One missing atlas is enough to drop `then`. The popup does not
                             // open, and the next click loads again.
                             for (const auto& atlas : atlases) {
                               if (!atlas) return;
                             }
                             then();
                           }));
}

void ClanButton::OnClick() {
  // Level 39 still gets the hint, which names level 40, while a player who was introduced earlier
  // passes at any level.
  if (scoreManager->GetLevel() <= minLevel && !IsIntroduced()) {
    TweenText->SetLocalizationTextKey("ui.hud.clan.notavailable",
                                      {"UnlockLevel", std::to_string(minLevel + 1)});
    PlayNotAvailableTween();
    return;
  }
  if (assetLoader->IsBundleCached(BundleName)) {
    LoadAtlases([this] { OpenClanPopup(); });
  } else if (connectionManager->HasNetworkConnection()) {
    assetLoader->PrefetchAssetBundle(this, BundleName, [this](bool loaded) {
      if (!loaded) return;
      if (popupManager->IsOpen<DownloadingPopup>()) popupManager->Hide<DownloadingPopup>();
      // Starting over from the top, and not opening the popup directly, keeps the atlas load ahead
      // of the popup on this path too.
      OnClick();
    });
  } else {
    popupManager->Show<NoConnectionPopup>();
  }
}

void ClanButton::OpenClanPopup() {
  // Asked again because the atlases load before this runs, and the connection may have dropped
  // meanwhile.
  if (!connectionManager->HasNetworkConnection()) {
    popupManager->Show<NoConnectionPopup>();
  } else if (!IsIntroduced()) {
    popupManager->Show<ClanJoinPopup>();
  } else if (clanManager->IsReady() && !clanManager->IsOfflineReady && clanManager->HasClan()) {
    popupManager->Show<ClanPopup>();
  } else if (clanManager->IsReady() && !clanManager->IsOfflineReady) {
    popupManager->Show<ClanEnterPopup>();
  } else {
    // Reached when the manager is not ready or is ready only offline, since either way the club's
    // state is not known well enough to choose a screen.
    popupManager->Show<NoConnectionPopup>();
  }
}

void ClanButton::PlayNotAvailableTween() { _tweenSequence.Play(NotAvailableHint()); }

void ClanButton::ShowArrow(float duration) {
  if (_arrow) return;
  _arrow = PointerArrow::Create(Button->node->Get<engine::RectTransform>(), PointerArrow::Direction::Up, 25);
  if (!_arrow) return;
  _arrow->node->localEuler = engine::Vec3(0, 0, 90);
  _arrow->node->localPosition = engine::Vec3(-115, -167, 0);
  // The delayed call holds the node itself and tests it, as OnDestroy may have destroyed the arrow
  // first.
  const engine::Ref<engine::Node> arrow = _arrow->node;
  engine::tween::DelayedCall(this, duration, [arrow] {
    if (arrow) arrow->Destroy();
  }).SetUnscaled();
}

void ClanButton::OnLeave(const ClanLeaveSignal& signal) {
  // A player who left by choice gets no popup. During loading nothing is queued here, and the next
  // Begin tells of the kick if the mailbox still holds it.
  if (signal.IsKick() && !loadingManager->IsLoading())
    popupManager->Queue<ClanKickedPopup>(kickedPriority, nullptr, signal.kickMessage);
}

void ClanButton::OnDestroy() {
  if (signalBus) signalBus->Unsubscribe<ClanLeaveSignal>(this);
  if (_arrow) _arrow->node->Destroy();
}

}  // namespace quimbrell
