#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Label;
class SignalBus;
}  // namespace engine

namespace quimbrell {

struct EpisodeData;
class ExchangeManager;
class ExtendedQuestManager;
class CharacterManager;
class LocalizedLabelUI;
class PopupManager;

// Celebrates a finished episode and pays its rewards; once it has gone the story starts the next quests.
class EpisodeCompletePopup : public BasePopup {
 public:
  static constexpr char AreaKey[] = "ui.popup.areacomplete";
  static constexpr char EpisodeKey[] = "ui.popup.episodecomplete";
  static constexpr char HudKey[] = "EpisodeCompletePopup";
  static constexpr int EpisodeCompleteReason = 200221;
  static constexpr float NextSeconds = 2;  // from the popup's end to the share offer or the next quests

  // Logs the completion and shows the popup for the episode.
  static void ShowFor(const EpisodeData& episode);

  void Fields(engine::Archive& a) override;
  void Init(const EpisodeData& episode);
  void OnEscapePressed() override { OnClick(); }
  void OnOutsideClick() override { OnClick(); }
  void OnClose() override;
  void PlayShowAnimation(engine::Action<> callback) override;

  engine::Ref<engine::Button> ClaimButton;
  engine::Ref<LocalizedLabelUI> completeTextLocalizedLabelUI, EpisodeName;
  engine::Ref<engine::Label> RewardText;

 private:
  void OnStart() override;
  void OnPopupDestroyed() override;
  void OnClick();

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::InjectOptional<CharacterManager> characterManager;
  const EpisodeData* _episode = nullptr;
  engine::Ref<ExtendedQuestManager> nextHost;  // what the closing tap leaves the next step to
  engine::Ref<PopupManager> nextPopups;
  bool holdsCharacters = false;
  bool isOpening = true;
  bool isClosing = false;
};

}  // namespace quimbrell
