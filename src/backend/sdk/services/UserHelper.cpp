#include "backend/sdk/services/UserHelper.h"

#include "backend/sdk/client/NimbCoreClient.h"

namespace NimbCore {

using namespace Core::Model;

void UserHelper::mergeVendorAsync(const std::string& vendorUserId, const Reply<JsonObject>& reply,
                                  const std::string& token) const {
  const auto onError = [reply](const ApiException& error) {
    const bool isMerged = std::string_view(error.what()).find("same userbase") != std::string_view::npos;
    isMerged ? Answer(reply, JsonObject::object()) : Refuse(reply, error);
  };
  const UserRequest request{.uvid = vendorUserId, .token = token.empty() ? Text() : Text(token)};
  client->usersApi.MergeVendorAsync(request, AppId(), Me(), OnError(reply, onError));
}

void UserHelper::getUserDetails(const Reply<UserDetail>& reply) const {
  client->usersApi.GetUserDetailsAsync(AppId(), Me(), reply);
}

void UserHelper::UpdateReferrer(const ReferrerInfo& info, const Reply<ReferrerInfo>& reply) const {
  client->usersApi.UpdateRefAsync(AppId(), Me(), Referrer{._ref = info}, reply);
}

void UserHelper::CreateAuxUserAsync(const std::string& auxName, const AuxUserRequest& request,
                                    const Reply<AuxUser>& reply) const {
  client->usersApi.CreateAuxUserAsync(AppId(), Me(), auxName, request, reply);
}

void UserHelper::AdTrackEvent(const AdtrackingCustomEvent& event, const Reply<JsonObject>& reply) const {
  client->usersApi.TrackCustomEventAsync(AppId(), Me(), event, reply);
}

}  // namespace NimbCore
