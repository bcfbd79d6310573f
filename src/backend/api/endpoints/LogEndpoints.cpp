/*
 * Sends batches of log entries to the backend and reads logged actions back. Each upload is a POST
 * with a vector as its body, so a batch holds entries of one type, and the choice of method alone
 * picks the route. The reads are GETs that page with offset and limit, both demanded through
 * Require. An upload answers with raw Json, a read with a typed record.
 */
#include "backend/api/endpoints/LogEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

// The Flash, Js and Php uploads take the same DevLogEntry type, so the compiler can't notice a
// batch handed to the wrong one of them.
void LogApi::FlashLogAsync(Body<std::vector<Model::DevLogEntry>> body, const Reply<Json>& reply) {
  Post("FlashLog", "/log/devlog/flash").Body(body).Send(reply);
}

void LogApi::JsLogAsync(Body<std::vector<Model::DevLogEntry>> body, const Reply<Json>& reply) {
  Post("JsLog", "/log/devlog/js").Body(body).Send(reply);
}

void LogApi::PhpLogAsync(Body<std::vector<Model::DevLogEntry>> body, const Reply<Json>& reply) {
  Post("PhpLog", "/log/devlog/php").Body(body).Send(reply);
}

void LogApi::AccessLogAsync(Body<std::vector<Model::AccessLog>> body, const Reply<Json>& reply) {
  Post("AccessLog", "/log/gamelog/access").Body(body).Send(reply);
}

void LogApi::ActionLogAsync(Body<std::vector<Model::ActionLog>> body, const Reply<Json>& reply) {
  Post("ActionLog", "/log/gamelog/action").Body(body).Send(reply);
}

void LogApi::CalcLogAsync(Body<std::vector<Model::CalcLog>> body, const Reply<Json>& reply) {
  Post("CalcLog", "/log/gamelog/calc").Body(body).Send(reply);
}

void LogApi::DiffLogAsync(Body<std::vector<Model::DiffLog>> body, const Reply<Json>& reply) {
  Post("DiffLog", "/log/gamelog/diff").Body(body).Send(reply);
}

void LogApi::PaymentLogAsync(Body<std::vector<Model::PaymentLog>> body, const Reply<Json>& reply) {
  Post("PaymentLog", "/log/gamelog/payment").Body(body).Send(reply);
}

void LogApi::StateLogAsync(Body<std::vector<Model::StateLog>> body, const Reply<Json>& reply) {
  Post("StateLog", "/log/gamelog/state").Body(body).Send(reply);
}

// Registrations go under /log/user, outside both devlog and gamelog.
void LogApi::UserAsync(Body<std::vector<Model::User>> body, const Reply<Json>& reply) {
  Post("User", "/log/user/register").Body(body).Send(reply);
}

void AnalysisApi::GetVendorUserCreateActionsAsync(Text offset, Double limit,
                                                  const Reply<Model::AnalysisResponse>& reply) {
  // Require and Query are separate steps, one to demand the value and one to put it into the
  // request, so a mandatory parameter needs both.
  Get("GetVendorUserCreateActions", "/actions/vu.uc")
      .Require("offset", offset)
      .Query("offset", offset)
      .Require("limit", limit)
      .Query("limit", limit)
      .Send(reply);
}

void AnalysisApi::GetVendorUserCreateActionDetailsAsync(Text detailname, Text offset, Double limit,
                                                        const Reply<Model::AnalysisResponseDetails>& reply) {
  Get("GetVendorUserCreateActionDetails", "/actions/vu.uc/details/{detailname}")
      .Path(detailname)
      .Require("offset", offset)
      .Query("offset", offset)
      .Require("limit", limit)
      .Query("limit", limit)
      .Send(reply);
}

// One path segment holds two values joined by a dot. With appid vu and actiontypeid uc the path is
// /actions/vu.uc, the same as the fixed one in GetVendorUserCreateActionsAsync.
void AnalysisApi::GetActionsAsync(Text appid, Text actiontypeid, Text offset, Double limit,
                                  const Reply<Model::AnalysisResponse>& reply) {
  Get("GetActions", "/actions/{appid}.{actiontypeid}")
      .Path(appid, actiontypeid)
      .Require("offset", offset)
      .Query("offset", offset)
      .Require("limit", limit)
      .Query("limit", limit)
      .Send(reply);
}

// Three values fill two segments: 5, login and city give /actions/5.login/details/city.
void AnalysisApi::GetActionDetailsAsync(Text appid, Text actiontypeid, Text detailname, Text offset,
                                        Double limit, const Reply<Model::AnalysisResponseDetails>& reply) {
  Get("GetActionDetails", "/actions/{appid}.{actiontypeid}/details/{detailname}")
      .Path(appid, actiontypeid, detailname)
      .Require("offset", offset)
      .Query("offset", offset)
      .Require("limit", limit)
      .Query("limit", limit)
      .Send(reply);
}

}  // namespace Core::Api
