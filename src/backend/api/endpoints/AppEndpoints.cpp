/*
 * Maps the app, batch and health operations onto methods and routes. Each function builds one
 * Operation, adds its arguments and sends it, and the order of the steps decides which missing
 * argument is named first.
 */
#include "backend/api/endpoints/AppEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

void AppsApi::GetAppsAsync(const Reply<Json>& reply) { Get("GetApps", "/apps").Send(reply); }

void AppsApi::CreateAppAsync(Body<Model::App> appdata, const Reply<Json>& reply) {
  Post("CreateApp", "/apps").Body(appdata, "appdata").Send(reply);
}

void AppsApi::GetAppSettingsAsync(Text appid, const Reply<Json>& reply) {
  // The id travels in a header and not in the path, so it needs its own Require; Header alone
  // would silently leave it out.
  Post("GetAppSettings", "/apps/settings").Require("appid", appid).Header("user_id", appid).Send(reply);
}

void AppsApi::SetAppSettingsAsync(Text appid, const Json& appdata, const Reply<Json>& reply) {
  Put("SetAppSettings", "/apps/{appid}/settings").Path(appid).Body(appdata, "appdata").Send(reply);
}

void AppsApi::GetAppAsync(Text appid, Text section, const Reply<Model::App>& reply) {
  // The section follows the id directly and is escaped: a1 and -x give /apps/a1-x, but /x gives
  // /apps/a1%2Fx.
  Get("GetApp", "/apps/{appid}{section}").Path(appid, section).Send(reply);
}

void AppsApi::UpdateAppAsync(Text appid, Text section, Body<Model::App> appdata, const Reply<Json>& reply) {
  Put("UpdateApp", "/apps/{appid}{section}").Path(appid, section).Body(appdata, "appdata").Send(reply);
}

Json AppsApi::GetAppSettings(Text appid) {
  // Holds up the caller, and throws on a refusal or a timeout.
  return Get("GetAppSettings", "/apps/{appid}/settings").Path(appid).Wait<Json>();
}

void BatchApi::SendBatchRequestsAsync(Body<Model::BatchRequest> body,
                                      const Reply<Model::BatchResponse>& reply) {
  Post("SendBatchRequests", "/batch").Body(body).Send(reply);
}

void HealthApi::GetHealthAsync(const Reply<Json>& reply) { Get("GetHealth", "/health").Send(reply); }

}  // namespace Core::Api
