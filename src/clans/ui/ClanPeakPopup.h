#pragma once

#include "clans/model/ClanData.h"
#include "core/popups/BasePopup.h"

namespace engine {
class Label;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class CheatManager;
class ClanEmblem;
class ClanMyClubTabMembers;
class LocalizedLabelUI;

// Another club, read-only: its emblem, details and members. Joining any club closes it.
class ClanPeakPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  // Right after it is shown.
  void Init(ClanPtr clan);
  void OnClose() override;

  engine::Ref<ClanEmblem> Emblem;
  engine::Ref<engine::Label> DescriptionText, ClanName;
  engine::Ref<LocalizedLabelUI> MinLevelLabel;
  engine::Ref<engine::Node> PublicText, PrivateText;
  engine::Ref<ClanMyClubTabMembers> Members;
  engine::Ref<engine::Button> CloseButton;

 private:
  void OnStart() override;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<CheatManager> cheatManager;
  ClanPtr _clanData;
  bool _subscribed = false;
};

}  // namespace quimbrell
