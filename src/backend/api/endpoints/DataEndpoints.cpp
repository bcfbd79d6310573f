/*
 * Reads and writes a player's stored data, as a whole, by section or by temporary slot. Most calls
 * build a request from a route, fill its path and pass the reply to Send; the blocking GetData
 * waits and returns the JSON itself. Sections can be replaced with PUT or changed piecewise with a
 * list of patches.
 */
#include "backend/api/endpoints/DataEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

using Client::Operation;

void DataApi::GetDataAsync(Text appid, Text uid, const Reply<Json>& reply) {
  // A read sent as POST to a fixed route. With no placeholders to fill, the two ids travel as
  // headers and are marked as required, since nothing else identifies the player.
  Post("GetData", "/apps/user_data")
      .Require("appid", appid)
      .Require("uid", uid)
      .Header("appid", appid)
      .Header("uid", uid)
      .Send(reply);
}

void DataApi::SetDataAsync(Text appid, Text uid, const Json& body, const Reply<Json>& reply) {
  Put("SetData", "/apps/{appid}/users/{uid}/data").Path(appid, uid).Body(body).Send(reply);
}

void DataApi::GetPartialDataAsync(Text appid, Text uid, Text section, Text fields, const Reply<Json>& reply) {
  Get("GetPartialData", "/apps/{appid}/users/{uid}/data/{section}")
      .Path(appid, uid, section)
      .Query("fields", fields)
      .Send(reply);
}

// Replaces one named section, leaving the section name as the sole difference in route from
// SetDataAsync.
void DataApi::SetPartialDataAsync(Text appid, Text uid, Text section, const Json& body,
                                  const Reply<Json>& reply) {
  Put("SetPartialData", "/apps/{appid}/users/{uid}/data/{section}")
      .Path(appid, uid, section)
      .Body(body)
      .Send(reply);
}

void DataApi::UpdateDataAsync(Text appid, Text uid, Text section,
                              Body<std::vector<Model::PatchRequest>> requests, const Reply<Json>& reply) {
  // The error text reported depends on how the caller waits: a blocking reply selects Body, any
  // other selects BatchMessage. The second argument to Body names the parameter "requests".
  Patch("UpdateData", "/apps/{appid}/users/{uid}/data/{section}")
      .Path(appid, uid, section)
      .Body(requests, "requests")
      .ReportAs("UpdateData",
                reply.isBlocking ? Operation::ErrorText::Body : Operation::ErrorText::BatchMessage)
      .Send(reply);
}

// Holds the calling thread until the answer is in, so it does not suit a thread that must stay
// responsive.
Json DataApi::GetData(Text appid, Text uid) {
  return Get("GetData", "/apps/{appid}/users/{uid}/data").Path(appid, uid).Wait<Json>();
}

void TmpdataApi::GetUserTmpDataAsync(Text appid, Text uid, Text slotId,
                                     const Reply<Model::UserTmpData>& reply) {
  Get("GetUserTmpData", "/apps/{appid}/users/{uid}/tmpdata/{slotId}").Path(appid, uid, slotId).Send(reply);
}

// Takes a UserTmpData but replies with plain Json, so the reply type differs from that of
// GetUserTmpDataAsync.
void TmpdataApi::SetUserTmpDataAsync(Text appid, Text uid, Text slotId, Body<Model::UserTmpData> body,
                                     const Reply<Json>& reply) {
  Put("SetUserTmpData", "/apps/{appid}/users/{uid}/tmpdata/{slotId}")
      .Path(appid, uid, slotId)
      .Body(body)
      .Send(reply);
}

void TmpdataApi::DeleteUserTmpDataAsync(Text appid, Text uid, Text slotId, const Reply<Json>& reply) {
  Delete("DeleteUserTmpData", "/apps/{appid}/users/{uid}/tmpdata/{slotId}")
      .Path(appid, uid, slotId)
      .Send(reply);
}

}  // namespace Core::Api
