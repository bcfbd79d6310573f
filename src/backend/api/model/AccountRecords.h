#pragma once

#include "backend/api/model/Record.h"

// Login, the account and its sign-in vendors, and where an install came from.
namespace Core::Model {

// Who logs in.
struct UserRequest : Record<UserRequest> {
  Text uvid;  // the device's identity
  Text deviceModel;
  Text deviceName;
  Text channel;
  Text token;    // a sign-in vendor's, for an identity of that vendor
  Text session;  // "header": the session comes back in the answer, for a second account beside the device's

  void Fields(engine::Archive& a);
};

struct UserCreateResponse : Record<UserCreateResponse> {
  Text user_id;
  Text session;  // when asked for in a header

  void Fields(engine::Archive& a);
};

struct UserDataUpdate : Record<UserDataUpdate> {
  Text uvid;
  Text key;
  Text value;

  void Fields(engine::Archive& a);
};

struct UserAllDataUpdate : Record<UserAllDataUpdate> {
  Text uvid;
  Text all_data;

  void Fields(engine::Archive& a);
};

// The account's entry for one app.
struct UserApp : Record<UserApp> {
  Text lang;
  Text sta;
  Text appuid;  // "<number>.<app id>"
  Text type;
  List<std::string> vuids;
  List<std::string> dvc;
  Text ip;
  Text pl;
  Text dvccl;
  Text cntc;  // country code
  Text cntn;
  Text onesignalid;
  Text sdt;  // "staff" for staff

  void Fields(engine::Archive& a);
};

// A sign-in identity that is linked to the account.
struct UserVendor : Record<UserVendor> {
  Text lcl;
  Text nm;
  Text vuid;  // "<vendor's user id>.<vendor code>"
  List<std::string> appuids;

  void Fields(engine::Archive& a);
};

struct UserDetail : Record<UserDetail> {
  List<UserApp> apps;
  List<UserVendor> vendors;

  void Fields(engine::Archive& a);
};

struct UserStatus : Record<UserStatus> {
  Long sta;

  void Fields(engine::Archive& a);
};

struct TypeUpdateResponse : Record<TypeUpdateResponse> {
  Text type;

  void Fields(engine::Archive& a);
};

struct OneSignalIdResponse : Record<OneSignalIdResponse> {
  Text onesignalid;

  void Fields(engine::Archive& a);
};

struct GetStaffResponse : Record<GetStaffResponse> {
  List<std::string> staff;

  void Fields(engine::Archive& a);
};

struct AddMoveVendorResponse : Record<AddMoveVendorResponse> {
  Text appuid;
  Text action;

  void Fields(engine::Archive& a);
};

struct AuxUserRequest : Record<AuxUserRequest> {
  Text auxuid;

  void Fields(engine::Archive& a);
};

struct AuxUser : Record<AuxUser> {
  Text appuid;
  Text auxid;
  Text auxuid;
  Text tmc;

  void Fields(engine::Archive& a);
};

struct Vendors : Record<Vendors> {
  engine::Json fb;

  void Fields(engine::Archive& a);
};

// An entry of the registration log.
struct User : Record<User> {
  Text app;
  Long appuid;
  Long createTime;
  Text status;
  Text referrer;
  Text lang;
  std::optional<Vendors> vendors;

  void Fields(engine::Archive& a);
};

struct TokenRequest : Record<TokenRequest> {
  Text grant_type;
  Text client_id;
  Text client_secret;
  Text token_type;
  Text scope;
  Text username;
  Text password;

  void Fields(engine::Archive& a);
};

struct GoogleReferrerInfo : Record<GoogleReferrerInfo> {
  Text utm_source;
  Text utm_medium;
  Text utm_term;
  Text utm_content;
  Text utm_campaign;
  Text gclid;

  void Fields(engine::Archive& a);
};

struct FBadsReferrerInfo : Record<FBadsReferrerInfo> {
  Text deeplink;
  Text campaign;
  Text adset;
  Text ad;
  Text adid;

  void Fields(engine::Archive& a);
};

struct Adtrack : Record<Adtrack> {
  Text install;
  Text source;
  Map<std::string> data;

  void Fields(engine::Archive& a);
};

struct ReferrerInfo : Record<ReferrerInfo> {
  std::optional<GoogleReferrerInfo> google;
  std::optional<FBadsReferrerInfo> fb_ads;
  std::optional<Adtrack> adtracks;

  void Fields(engine::Archive& a);
};

struct Referrer : Record<Referrer> {
  std::optional<ReferrerInfo> _ref;

  void Fields(engine::Archive& a);
};

struct AdtrackingCustomEvent : Record<AdtrackingCustomEvent> {
  Text rdid;
  Text platform;
  Text _event;
  Float value;
  Text currency;
  Text locale;
  Text device;
  Text build;
  Map<int> custom;

  void Fields(engine::Archive& a);
};

// One player's contribution to a task.
struct Actor : Record<Actor> {
  Int value;
  Long time;

  void Fields(engine::Archive& a);
};

}  // namespace Core::Model
