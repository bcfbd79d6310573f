/*
 * Shows a node while the badge manager holds at least one of its marker names, checked at start
 * and again on each BadgeSignal.
 */
#include "economy/unlocks/Badge.h"

#include "economy/unlocks/BadgeManager.h"

namespace quimbrell {

ENGINE_COMPONENT(Badge);
ENGINE_COMPONENT(MultipleBadge);

void MultipleBadge::OnStart() {
  if (!badgeManager || !badgeManager->IsReady()) {
    engine::Log::Warning("Badge manager not ready! MainScene shoudnt be start before BadgeManager ready.");
    // Leaves before subscribing, so later signals do not reach this component.
    return node->SetActive(false);
  }
  Refresh();
  signalBus->Subscribe<BadgeSignal>(this, &MultipleBadge::Refresh);
}

void MultipleBadge::Refresh() {
  // With no names any_of is false, and the node is hidden.
  node->SetActive(std::ranges::any_of(
      Markers(), [this](const std::string& name) { return badgeManager->HasBadge(name); }));
}

}  // namespace quimbrell
