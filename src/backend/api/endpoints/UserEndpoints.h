/*
 * Declares the account calls in several styles: the methods ending in Async take a Reply,
 * LoginOrRegister takes an owner and separate callbacks, and the last three either report nothing
 * or block and return the record. The class has no fields, and its constructors are those of
 * EndpointGroup.
 */
#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/AccountRecords.h"

namespace Core::Api {

// Login and the player's account.
class UsersApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void CreateAuxUserAsync(Text appID, Text userID, Text auxName, Body<Model::AuxUserRequest> body,
                          const Reply<Model::AuxUser>& reply);
  void TrackCustomEventAsync(Text appid, Text appuid, Body<Model::AdtrackingCustomEvent> body,
                             const Reply<Json>& reply);
  void GetStaffListAsync(Text appid, const Reply<Model::GetStaffResponse>& reply);
  // The body comes first here and in the two vendor calls, ahead of the ids.
  void CreateUserAsync(Body<Model::UserRequest> body, Text appid,
                       const Reply<Model::UserCreateResponse>& reply);
  void GetUserDetailsAsync(Text appid, Text uid, const Reply<Model::UserDetail>& reply);
  void GetOnesignalIdAsync(Text appid, Text uid, const Reply<Model::OneSignalIdResponse>& reply);
  // Takes free-form Json, as UpdateTypeAsync does, so the compiler checks nothing about its
  // contents.
  void TakeOnesignalIdAsync(Text appid, Text uid, const Json& onesignalid,
                            const Reply<Model::OneSignalIdResponse>& reply);
  void UpdateRefAsync(Text appid, Text uid, Body<Model::Referrer> _ref,
                      const Reply<Model::ReferrerInfo>& reply);
  void ChangeStaAsync(Text appid, Text uid, Body<Model::UserStatus> body, const Reply<Json>& reply);
  void UpdateTypeAsync(Text appid, Text uid, const Json& type, const Reply<Model::TypeUpdateResponse>& reply);
  void AddMoveVendorAsync(Body<Model::UserRequest> body, Text appid, Text uid,
                          const Reply<Model::AddMoveVendorResponse>& reply);
  void MergeVendorAsync(Body<Model::UserRequest> body, Text appid, Text uid, const Reply<Json>& reply);
  // The status is free Text, where ChangeStaAsync takes a typed UserStatus.
  void UpdateStatusAsync(Text appid, Text uid, Text status, const Reply<Json>& reply);
  // All four arguments before the reply are Text, so a swapped pair compiles and would address
  // another deletion.
  void DeleteUserAsync(Text appid, Text userTypeId, Text userType, Text deleteStyle,
                       const Reply<Json>& reply);
  // Gives the same record type as GetUserDetailsAsync, but looks it up by vuid instead of uid.
  void GetUserDetailsWithVuidAsync(Text appid, Text vuid, const Reply<Model::UserDetail>& reply);

  // A refusal or an unreadable reply is reported only to `failure`, if there is one.
  void LoginOrRegister(Body<Model::UserRequest> body, engine::Owner owner,
                       Reply<Model::UserCreateResponse>::Callback callback,
                       Client::ErrorCallback failure = {});

  // Nobody hears how these two went.
  void UpdataUserAllData(Body<Model::UserAllDataUpdate> body);
  void UpdataUserData(Body<Model::UserDataUpdate> body);

  // The blocking form, which asks by another route.
  Model::UserDetail GetUserDetails(Text appid, Text uid);
};

}  // namespace Core::Api
