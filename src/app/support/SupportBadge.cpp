/*
 * Mirrors the support manager's unread count on a badge, once at the start and again at each
 * update signal.
 */
#include "app/support/SupportBadge.h"

#include "app/support/ZendeskManager.h"
#include "engine/Engine.h"
#include "engine/ui/Label.h"

namespace quimbrell {

ENGINE_COMPONENT(SupportBadge);

void SupportBadge::Fields(engine::Archive& a) {
  a("NewComment", NewComment);
  a("NewCommentText", NewCommentText);
}

void SupportBadge::OnStart() {
  // The signal tells only of later updates, so the count that already stands is drawn here.
  Refresh();
  signalBus->Subscribe<ZendeskCommentUpdatedSignal>(this, &SupportBadge::Refresh);
}

void SupportBadge::Refresh() {
  // At 0 the marker is hidden.
  NewComment->SetActive(zendeskManager->UpdateCount > 0);
  NewCommentText->SetText(std::to_string(zendeskManager->UpdateCount));
}

}  // namespace quimbrell
