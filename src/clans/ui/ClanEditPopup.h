#pragma once

#include "clans/emblem/ClanEmblemEditPopup.h"
#include "clans/manager/ClanManager.h"
#include "clans/model/ClanData.h"
#include "clans/ui/ClanHintTween.h"
#include "clans/ui/ClanPopupTab.h"
#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"

namespace NimbCore {
class NimbManager;
}

namespace engine {
class Button;
class Dropdown;
class InputField;
struct Sprite;
class Toggle;
}  // namespace engine

namespace quimbrell {

class ClanEmblem;
class ClanErrorHandler;
class ClanManager;
class ClanMessageManager;
class DataManager;
class ExchangeManager;
class InventoryManager;
class LocalizationManager;
class LocalizedLabelUI;
class MockScoreManager;
class PopupManager;

// What the creation tab and the edit popup share: the fields of a club and how they read.
class ClanForm {
 public:
  // "Anyone", then each multiple of 50 up to the first above `level`, and up to `atLeast` too.
  static std::vector<std::string> LevelOptions(int level, int atLeast, const std::string& anyone);
  // The chosen option's number, or 39 for the first option.
  static int RequirementOf(const std::string& option);
  // The option that shows a requirement: 39 (or anything below 50) is the first.
  static int OptionIndexOf(int requirement) { return requirement / 50; }

  engine::Ref<engine::InputField> NameInputField, DescriptionInputField;
  engine::Ref<engine::Dropdown> MinLevelDropdown;
  engine::Ref<engine::Toggle> InvitationOnlyToggle;
  engine::Ref<engine::Button> EditEmblemButton;
  engine::Ref<LocalizedLabelUI> CannotCreateTweenText;
  engine::Ref<ClanEmblem> Emblem;
  std::shared_ptr<engine::Sprite> DropdownDivider;  // the picture of every numeric level option

  void FormFields(engine::Archive& a);
  // Offers LevelOptions, with the divider over each number.
  void SetLevelOptions(int level, int atLeast, const std::string& anyone);
  bool IsInputsValid() const;
  ClanJoinMethods GetJoinMethod() const;
  ClanManager::Requirements GetRequirements() const;
  void PlayInvalidHint();

 protected:
  ClanHintTween _hint;
};

// Makes a club, for 500 coins.
class ClanCreateTab : public ClanPopupTab, public ClanForm, public IClanEmblemSettable {
 public:
  void Fields(engine::Archive& a) override;
  void Create();
  void EditEmblem();
  void SetEmblem(const ClanEmblemData& emblem) override;

  engine::Ref<engine::Button> CreateButton;

 private:
  void OnStart() override;

  engine::Inject<ClanManager> clanManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<LocalizationManager> localizationManager;
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<InventoryManager> inventoryManager;
  engine::Inject<MockScoreManager> scoreManager;
  engine::Inject<ClanErrorHandler> clanErrorHandler;
  engine::Inject<DataManager> dataManager;
  engine::Inject<ClanMessageManager> clanMessageManager;

  std::optional<ExchangeData> _createExchange;
};

// The owner changes the club. Renaming costs 50 coins; the rest is free.
class ClanEditPopup : public BasePopup, public ClanForm, public IClanEmblemSettable {
 public:
  void Fields(engine::Archive& a) override;
  void UpdateClan();
  void PaidUpdateClan();
  void EditEmblem();
  void SetEmblem(const ClanEmblemData& emblem) override;

  engine::Ref<engine::Button> UpdateButton, PaidUpdateButton, CloseButton;

 private:
  void OnStart() override;
  Core::Model::ClanRequest BuildRequest() const;
  void Send();
  void OnUpdated(const ClanPtr& updated);
  void OnFailed(const NimbCore::ApiException& error);

  engine::Inject<ClanManager> clanManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<LocalizationManager> localizationManager;
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<InventoryManager> inventoryManager;
  engine::Inject<MockScoreManager> scoreManager;
  engine::Inject<ClanErrorHandler> clanErrorHandler;
  engine::Inject<DataManager> dataManager;
  engine::Inject<ClanMessageManager> clanMessageManager;

  ClanPtr _clanData;
  std::string _startName;
  std::optional<ExchangeData> _updateExchange;
};

// Once the owner opens a club that was by request: its waiting requests join while there is room.
void AcceptAllPendingRequests(ClanManager& clans, ClanMessageManager& messages, NimbCore::NimbManager& nimb,
                              int memberCount);

}  // namespace quimbrell
