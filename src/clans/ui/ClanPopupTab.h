#pragma once

#include "engine/scene/Node.h"

namespace quimbrell {

// A tab of the club popups. While it shows, its header (TopRoot) stands in the popup's header.
class ClanPopupTab : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<engine::Node> TopRoot;
  bool UseLongBottom = false;  // the popup's long bottom frame instead of the short one
};

// Their content is all in their templates.
class ClanRaceTab : public ClanPopupTab {};
class ClanLeagueTab : public ClanPopupTab {};

// Shows or hides one tab of a popup: its object, its header within `header`, and the bottom frame it wants.
void EnableClanTab(ClanPopupTab& tab, bool on, const engine::Ref<engine::Node>& header,
                   const engine::Ref<engine::Node>& bottom, const engine::Ref<engine::Node>& longBottom);

}  // namespace quimbrell
