/*
 * Declares three endpoint groups that inherit the constructors of EndpointGroup, so each can share
 * a client or be given a base path.
 */
#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/EnvelopeRecords.h"

namespace Core::Api {

// Apps and their settings.
class AppsApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetAppsAsync(const Reply<Json>& reply);
  void CreateAppAsync(Body<Model::App> appdata, const Reply<Json>& reply);
  void GetAppSettingsAsync(Text appid, const Reply<Json>& reply);
  // Plain Json has no absent state of its own, so a null appdata counts as the missing argument.
  void SetAppSettingsAsync(Text appid, const Json& appdata, const Reply<Json>& reply);
  // The section is required as well, though an empty string passes.
  void GetAppAsync(Text appid, Text section, const Reply<Model::App>& reply);
  void UpdateAppAsync(Text appid, Text section, Body<Model::App> appdata, const Reply<Json>& reply);

  // The blocking form, which asks by another route.
  Json GetAppSettings(Text appid);
};

// Keeps the base's error text, so a refusal quotes the reply's body.
class BatchApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void SendBatchRequestsAsync(Body<Model::BatchRequest> body, const Reply<Model::BatchResponse>& reply);
};

class HealthApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetHealthAsync(const Reply<Json>& reply);
};

}  // namespace Core::Api
