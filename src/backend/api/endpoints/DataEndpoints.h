/*
 * Declares the calls for a player's data in two groups, one for lasting sections and one for
 * numbered or named slots. Both inherit the base constructors and hold no fields.
 */
#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/EnvelopeRecords.h"

namespace Core::Api {

// A player's saved sections.
class DataApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetDataAsync(Text appid, Text uid, const Reply<Json>& reply);
  void SetDataAsync(Text appid, Text uid, const Json& body, const Reply<Json>& reply);
  void GetPartialDataAsync(Text appid, Text uid, Text section, Text fields, const Reply<Json>& reply);
  void SetPartialDataAsync(Text appid, Text uid, Text section, const Json& body, const Reply<Json>& reply);
  // Sends a list of patches for one section, where SetPartialDataAsync sends the section's full
  // new content.
  void UpdateDataAsync(Text appid, Text uid, Text section, Body<std::vector<Model::PatchRequest>> requests,
                       const Reply<Json>& reply);

  // The blocking form, which asks by another route.
  Json GetData(Text appid, Text uid);
};

// A player's slots of short-lived data.
class TmpdataApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  // The slot id is Text and is part of the address, so reading, writing and deleting must use the
  // same one.
  void GetUserTmpDataAsync(Text appid, Text uid, Text slotId, const Reply<Model::UserTmpData>& reply);
  void SetUserTmpDataAsync(Text appid, Text uid, Text slotId, Body<Model::UserTmpData> body,
                           const Reply<Json>& reply);
  void DeleteUserTmpDataAsync(Text appid, Text uid, Text slotId, const Reply<Json>& reply);
};

}  // namespace Core::Api
