/*
 * Shows one tab of a club popup or hides it, lending its header to the popup while it shows and
 * fitting the bottom frame to it.
 */
#include "clans/ui/ClanPopupTab.h"

#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanPopupTab);
ENGINE_COMPONENT(ClanRaceTab);
ENGINE_COMPONENT(ClanLeagueTab);

void ClanPopupTab::Fields(engine::Archive& a) {
  a("TopRoot", TopRoot);
  a("UseLongBottom", UseLongBottom);
}

void EnableClanTab(ClanPopupTab& tab, bool on, const engine::Ref<engine::Node>& header,
                   const engine::Ref<engine::Node>& bottom, const engine::Ref<engine::Node>& longBottom) {
  if (!on) {
    tab.node->SetActive(false);
    // Back under its tab, the header is hidden with it and leaves the popup's header free.
    if (tab.TopRoot) tab.TopRoot->SetParent(tab.node, engine::Node::KeepLocalPose);
    return;
  }
  tab.node->SetActive(true);
  if (tab.TopRoot && header) tab.TopRoot->SetParent(header, engine::Node::KeepLocalPose);
  if (bottom) bottom->SetActive(!tab.UseLongBottom);
  if (longBottom) longBottom->SetActive(tab.UseLongBottom);
}

}  // namespace quimbrell
