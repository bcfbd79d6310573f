/*
 * Builds the requests for login, user creation and changes to an account. A chain that reports
 * back ends in Send, the two data updates end in SendUnread with empty callbacks, and
 * GetUserDetails ends in Wait and returns the record itself. Ids go into the path where the route
 * has placeholders for them; fixed routes rely on the body, a header or a bare Require instead.
 */
#include "backend/api/endpoints/UserEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

// Argument order and route order differ, so Path must get auxName before userID: app 7, user 9 and
// auxName bot give /apps/7/auxiliaries/bot/users/9.
void UsersApi::CreateAuxUserAsync(Text appID, Text userID, Text auxName, Body<Model::AuxUserRequest> body,
                                  const Reply<Model::AuxUser>& reply) {
  Post("CreateAuxUser", "/apps/{appID}/auxiliaries/{auxName}/users/{userID}")
      .Require("appID", appID)
      .Require("userID", userID)
      .Path(appID, auxName, userID)
      .OptionalBody(body)
      .Send(reply);
}

void UsersApi::TrackCustomEventAsync(Text appid, Text appuid, Body<Model::AdtrackingCustomEvent> body,
                                     const Reply<Json>& reply) {
  Post("TrackCustomEvent", "/adtrackers/event/apps/{appid}/users/{appuid}")
      .Path(appid, appuid)
      .Body(body)
      .Send(reply);
}

void UsersApi::GetStaffListAsync(Text appid, const Reply<Model::GetStaffResponse>& reply) {
  Get("GetStaffList", "/apps/{appid}/staff").Path(appid).Send(reply);
}

// The route has no placeholder, so appid is demanded by Require without becoming part of the path.
void UsersApi::CreateUserAsync(Body<Model::UserRequest> body, Text appid,
                               const Reply<Model::UserCreateResponse>& reply) {
  Post("CreateUser", "/apps/create_user").Body(body).Require("appid", appid).Send(reply);
}

// This POST has no body: uid travels in the user_id header, and appid is only checked.
void UsersApi::GetUserDetailsAsync(Text appid, Text uid, const Reply<Model::UserDetail>& reply) {
  Post("GetUserDetails", "/apps/details")
      .Require("appid", appid)
      .Require("uid", uid)
      .Header("user_id", uid)
      .Send(reply);
}

void UsersApi::GetOnesignalIdAsync(Text appid, Text uid, const Reply<Model::OneSignalIdResponse>& reply) {
  Get("GetOnesignalId", "/apps/{appid}/users/{uid}/details/onesignalid").Path(appid, uid).Send(reply);
}

// Body gets the parameter's name as its second argument, as elsewhere when the parameter isn't
// called body. Keep that string in step when renaming one.
void UsersApi::TakeOnesignalIdAsync(Text appid, Text uid, const Json& onesignalid,
                                    const Reply<Model::OneSignalIdResponse>& reply) {
  Put("TakeOnesignalId", "/apps/{appid}/users/{uid}/details/onesignalid")
      .Path(appid, uid)
      .Body(onesignalid, "onesignalid")
      .Send(reply);
}

void UsersApi::UpdateRefAsync(Text appid, Text uid, Body<Model::Referrer> _ref,
                              const Reply<Model::ReferrerInfo>& reply) {
  Post("UpdateRef", "/apps/{appid}/users/{uid}/details/ref").Path(appid, uid).Body(_ref, "_ref").Send(reply);
}

void UsersApi::ChangeStaAsync(Text appid, Text uid, Body<Model::UserStatus> body, const Reply<Json>& reply) {
  Put("ChangeSta", "/apps/{appid}/users/{uid}/details/status").Path(appid, uid).Body(body).Send(reply);
}

void UsersApi::UpdateTypeAsync(Text appid, Text uid, const Json& type,
                               const Reply<Model::TypeUpdateResponse>& reply) {
  Put("UpdateType", "/apps/{appid}/users/{uid}/details/type").Path(appid, uid).Body(type, "type").Send(reply);
}

// MergeVendorAsync posts the same body type to the merge route below this one.
void UsersApi::AddMoveVendorAsync(Body<Model::UserRequest> body, Text appid, Text uid,
                                  const Reply<Model::AddMoveVendorResponse>& reply) {
  Put("AddMoveVendor", "/apps/{appid}/users/{uid}/vendorusers").Body(body).Path(appid, uid).Send(reply);
}

void UsersApi::MergeVendorAsync(Body<Model::UserRequest> body, Text appid, Text uid,
                                const Reply<Json>& reply) {
  Post("MergeVendor", "/apps/{appid}/users/{uid}/vendorusers/merge").Body(body).Path(appid, uid).Send(reply);
}

// The status is the last path segment and there is no body: status active gives
// /apps/7/users/9/active for app 7 and user 9.
void UsersApi::UpdateStatusAsync(Text appid, Text uid, Text status, const Reply<Json>& reply) {
  Put("UpdateStatus", "/apps/{appid}/users/{uid}/{status}").Path(appid, uid, status).Send(reply);
}

void UsersApi::DeleteUserAsync(Text appid, Text userTypeId, Text userType, Text deleteStyle,
                               const Reply<Json>& reply) {
  Delete("DeleteUser", "/apps/{appid}/users/{userTypeId}/type/{userType}/style/{deleteStyle}")
      .Path(appid, userTypeId, userType, deleteStyle)
      .Send(reply);
}

void UsersApi::GetUserDetailsWithVuidAsync(Text appid, Text vuid, const Reply<Model::UserDetail>& reply) {
  Get("GetUserDetailsWithVuid", "/apps/{appid}/users/{vuid}/details/type/uservendor")
      .Path(appid, vuid)
      .Send(reply);
}

void UsersApi::LoginOrRegister(Body<Model::UserRequest> body, engine::Owner owner,
                               Reply<Model::UserCreateResponse>::Callback callback,
                               Client::ErrorCallback failure) {
  // The braces build a Reply in place from the owner and both callbacks. A braced list has no type
  // to deduce from, so Send must be told the reply type. The callbacks are moved from and mustn't
  // be used after this.
  Post("LoginOrRegister", "/apps/login_or_register")
      .Body(body)
      .Send<Model::UserCreateResponse>({owner, std::move(callback), std::move(failure)});
}

void UsersApi::UpdataUserAllData(Body<Model::UserAllDataUpdate> body) {
  Post("UpdataUserAllData", "/apps/user_data_update").Body(body).SendUnread(engine::Owner::Forever(), {}, {});
}

// Posts to the same route as UpdataUserAllData; the body type is what differs.
void UsersApi::UpdataUserData(Body<Model::UserDataUpdate> body) {
  Post("UpdataUserData", "/apps/user_data_update").Body(body).SendUnread(engine::Owner::Forever(), {}, {});
}

// No argument gives the result type, so Wait must be told it. The operation name equals that of
// GetUserDetailsAsync although verb and route differ, so the name alone doesn't tell the two
// apart.
Model::UserDetail UsersApi::GetUserDetails(Text appid, Text uid) {
  return Get("GetUserDetails", "/apps/{appid}/users/{uid}/details")
      .Path(appid, uid)
      .Wait<Model::UserDetail>();
}

}  // namespace Core::Api
