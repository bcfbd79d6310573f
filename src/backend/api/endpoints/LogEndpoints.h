/*
 * Declares two groups that work in opposite directions: LogApi writes entries to the backend and
 * AnalysisApi reads recorded actions from it. Both inherit the constructors of EndpointGroup and
 * hold no fields, and their methods return nothing, so outcomes come through the Reply argument.
 */
#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/AccountRecords.h"
#include "backend/api/model/LogRecords.h"

namespace Core::Api {

// Uploads log entries, one kind at a time.
class LogApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  // An upload takes a whole vector, so several entries can travel in one request.
  void FlashLogAsync(Body<std::vector<Model::DevLogEntry>> body, const Reply<Json>& reply);
  void JsLogAsync(Body<std::vector<Model::DevLogEntry>> body, const Reply<Json>& reply);
  void PhpLogAsync(Body<std::vector<Model::DevLogEntry>> body, const Reply<Json>& reply);
  void AccessLogAsync(Body<std::vector<Model::AccessLog>> body, const Reply<Json>& reply);
  void ActionLogAsync(Body<std::vector<Model::ActionLog>> body, const Reply<Json>& reply);
  void CalcLogAsync(Body<std::vector<Model::CalcLog>> body, const Reply<Json>& reply);
  void DiffLogAsync(Body<std::vector<Model::DiffLog>> body, const Reply<Json>& reply);
  void PaymentLogAsync(Body<std::vector<Model::PaymentLog>> body, const Reply<Json>& reply);
  void StateLogAsync(Body<std::vector<Model::StateLog>> body, const Reply<Json>& reply);
  void UserAsync(Body<std::vector<Model::User>> body, const Reply<Json>& reply);
};

// Reads logged actions, a page at a time.
class AnalysisApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  // The offset is Text and the limit a Double, unlike the Long paging arguments of SeasonApi and
  // EventApi.
  void GetVendorUserCreateActionsAsync(Text offset, Double limit,
                                       const Reply<Model::AnalysisResponse>& reply);
  void GetVendorUserCreateActionDetailsAsync(Text detailname, Text offset, Double limit,
                                             const Reply<Model::AnalysisResponseDetails>& reply);
  // The general form of GetVendorUserCreateActionsAsync, with the app and the action type chosen
  // by the caller.
  void GetActionsAsync(Text appid, Text actiontypeid, Text offset, Double limit,
                       const Reply<Model::AnalysisResponse>& reply);
  void GetActionDetailsAsync(Text appid, Text actiontypeid, Text detailname, Text offset, Double limit,
                             const Reply<Model::AnalysisResponseDetails>& reply);
};

}  // namespace Core::Api
