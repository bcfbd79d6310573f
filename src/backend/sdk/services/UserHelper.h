#pragma once

#include "backend/api/model/AccountRecords.h"
#include "backend/sdk/client/BackendService.h"

namespace NimbCore {

// The current player's account.
class UserHelper : public BackendService {
 public:
  using BackendService::BackendService;

  // An identity that belongs to this player already counts as merged.
  // A sign-in vendor's identity comes with that vendor's token.
  void mergeVendorAsync(const std::string& vendorUserId, const Reply<JsonObject>& reply,
                        const std::string& token = "") const;
  void getUserDetails(const Reply<Core::Model::UserDetail>& reply) const;
  void UpdateReferrer(const Core::Model::ReferrerInfo& info,
                      const Reply<Core::Model::ReferrerInfo>& reply) const;
  void CreateAuxUserAsync(const std::string& auxName, const Core::Model::AuxUserRequest& request,
                          const Reply<Core::Model::AuxUser>& reply) const;
  void AdTrackEvent(const Core::Model::AdtrackingCustomEvent& event, const Reply<JsonObject>& reply) const;
};

}  // namespace NimbCore
