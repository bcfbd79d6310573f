#pragma once

#include "backend/sdk/client/Replies.h"
#include "clans/ClanReply.h"
#include "clans/model/ClanData.h"
#include "clans/ui/ClanHintTween.h"
#include "clans/ui/ClanPopupTab.h"

namespace NimbCore {
class NimbManager;
}

namespace engine {
class Button;
class CanvasGroup;
class Image;
class InputField;
class Label;
class ScrollView;
class Template;
}  // namespace engine

namespace quimbrell {

class ClanEmblem;
class ClanErrorHandler;
class ClanManager;
class ClanMessageManager;
class DataManager;
class LocalizedLabelUI;
class MockScoreManager;
class PopupManager;

// One club found: join it, ask to, take the request back, or look at it.
class ClanJoinTabItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetClanData(ClanPtr clan);
  void Join();
  void Apply();
  void Cancel();
  void Peak();

  engine::Ref<ClanEmblem> Emblem;
  engine::Ref<engine::Label> NameText, MemberText;
  engine::Ref<LocalizedLabelUI> LevelRequirementTweenText;
  engine::Ref<engine::Node> LockIcon;
  engine::Ref<engine::Button> JoinButton, ApplyButton, CancelButton, DisabledApplyButton, PeakButton;
  engine::Color MemberTextFullColor;

 private:
  void OnStart() override;
  // False, after the hint, when the player's level is below the club's.
  bool MeetsLevel();
  void ShowButton(const engine::Ref<engine::Button>& shown);
  void Failed(const NimbCore::ApiException& error);
  // The answer to a request of the row's, which then shows `shown`.
  ClanReply<ClanJoinRequestPtr> Answering(const engine::Ref<engine::Button>& shown);

  engine::Inject<ClanManager> clanManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<ClanErrorHandler> clanErrorHandler;
  engine::Inject<ClanMessageManager> clanMessageManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<MockScoreManager> scoreManager;

  ClanPtr _clanData;
  // Beside the button, since a rise would leave the list's window on its first row.
  ClanHintTween _levelRequirementSequence{.axis = engine::Horizontal, .rise = -30, .settle = -20};
};

// Finds clubs: a mix near the player by default, or those whose name holds the searched text.
class ClanJoinTab : public ClanPopupTab {
 public:
  void Fields(engine::Archive& a) override;
  void SearchRandom();
  void SearchName();
  void Refresh();
  void DebugNoFilterSearch();

  std::shared_ptr<engine::Template> RowTemplate;
  engine::Ref<engine::Button> SearchButton, RefreshButton;
  engine::Ref<engine::InputField> SearchField;
  engine::Ref<engine::Node> NoClanFoundText;
  engine::Ref<engine::ScrollView> ScrollRect;
  engine::Ref<engine::Node> LoadingObject;

 private:
  void OnStart() override;
  // The index of the search that is started.
  int StartSearch(bool keepRows);
  void Show(int index, const ClanList& clans);
  std::string TrimmedText() const;

  engine::Inject<ClanManager> clanManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<MockScoreManager> scoreManager;

  int _searchRequestIndex = 0;
};

}  // namespace quimbrell
