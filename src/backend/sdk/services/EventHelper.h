/*
 * Declares the asynchronous calls for timed events; results arrive through the Reply passed in,
 * not as return values.
 */
#pragma once

#include "backend/api/model/EventRecords.h"
#include "backend/sdk/services/WatchedService.h"

namespace NimbCore {

// Timed events, such as tournaments.
class EventHelper : public WatchedService {
 public:
  using Event = Core::Model::Event;
  using WatchedService::WatchedService;

  // The limit, offset and order are passed on unchecked, so callers must choose sensible values
  // themselves.
  void GetEvents(int limit, int offset, Core::Model::Text orderBy, const Reply<Core::Model::Events>& reply);
  void GetCurrentEvent(const Reply<Event>& reply);
  void GetNextEvent(const Reply<Event>& reply);
  void GetEvent(const std::string& eventId, const Reply<Event>& reply);
  void JoinEvent(const std::string& eventId, const Reply<Core::Model::EventMember>& reply);
};

}  // namespace NimbCore
