/*
 * Forwards event queries and joins to the client's event API under this app's id. Each reply is
 * wrapped by Watched on its way out, and a new call should do the same to behave like the rest.
 */
#include "backend/sdk/services/EventHelper.h"

#include "backend/sdk/client/NimbCoreClient.h"

namespace NimbCore {

using namespace Core::Model;

void EventHelper::GetEvents(int limit, int offset, Text orderBy, const Reply<Events>& reply) {
  client->eventApi.GetEventsAsync(AppId(), limit, offset, std::move(orderBy), Watched(reply));
}

void EventHelper::GetCurrentEvent(const Reply<Event>& reply) {
  client->eventApi.GetCurrentEventAsync(AppId(), Watched(reply));
}

void EventHelper::GetNextEvent(const Reply<Event>& reply) {
  client->eventApi.GetNextEventAsync(AppId(), Watched(reply));
}

void EventHelper::GetEvent(const std::string& eventId, const Reply<Event>& reply) {
  client->eventApi.GetEventAsync(AppId(), eventId, Watched(reply));
}

void EventHelper::JoinEvent(const std::string& eventId, const Reply<EventMember>& reply) {
  // The member id is taken from Me(), so this joins the current player and can't join anyone else.
  client->eventApi.AddEventMemberAsync(EventMemberJoinRequest{.memberId = Me()}, AppId(), eventId, "users",
                                       Watched(reply));
}

}  // namespace NimbCore
