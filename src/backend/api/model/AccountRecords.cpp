/*
 * Maps the account, sign-in and install-referrer records to their wire keys. Each Fields hands the
 * archive a key together with the member it belongs to, and the same list serves for reading and
 * for writing, so both directions stay in step. The string is what the other side sees: a member
 * can be renamed freely, a key cannot. A new member needs its own line here, or it never reaches
 * the archive. Records nested in others, such as the apps of a UserDetail, bring their own Fields.
 */
#include "backend/api/model/AccountRecords.h"

namespace Core::Model {

void UserRequest::Fields(engine::Archive& a) {
  a("uvid", uvid);
  a("deviceModel", deviceModel);
  a("deviceName", deviceName);
  a("channel", channel);
  a("token", token);
  a("session", session);
}

void UserCreateResponse::Fields(engine::Archive& a) {
  a("user_id", user_id);
  a("session", session);
}

void UserDataUpdate::Fields(engine::Archive& a) {
  a("uvid", uvid);
  a("key", key);
  a("value", value);
}

void UserAllDataUpdate::Fields(engine::Archive& a) {
  a("uvid", uvid);
  a("all_data", all_data);
}

void UserApp::Fields(engine::Archive& a) {
  a("lang", lang);
  a("sta", sta);
  a("appuid", appuid);
  a("type", type);
  a("vuids", vuids);
  a("dvc", dvc);
  a("ip", ip);
  a("pl", pl);
  a("dvccl", dvccl);
  a("cntc", cntc);
  a("cntn", cntn);
  a("onesignalid", onesignalid);
  a("sdt", sdt);
}

void UserVendor::Fields(engine::Archive& a) {
  a("lcl", lcl);
  a("nm", nm);
  a("vuid", vuid);
  a("appuids", appuids);
}

void UserDetail::Fields(engine::Archive& a) {
  a("apps", apps);
  // A list of UserVendor here, while User uses the same key for a single Vendors record.
  a("vendors", vendors);
}

void UserStatus::Fields(engine::Archive& a) { a("sta", sta); }

void TypeUpdateResponse::Fields(engine::Archive& a) { a("type", type); }

void OneSignalIdResponse::Fields(engine::Archive& a) { a("onesignalid", onesignalid); }

void GetStaffResponse::Fields(engine::Archive& a) { a("staff", staff); }

void AddMoveVendorResponse::Fields(engine::Archive& a) {
  a("appuid", appuid);
  a("action", action);
}

void AuxUserRequest::Fields(engine::Archive& a) { a("auxuid", auxuid); }

void AuxUser::Fields(engine::Archive& a) {
  a("appuid", appuid);
  a("auxid", auxid);
  a("auxuid", auxuid);
  a("tmc", tmc);
}

void Vendors::Fields(engine::Archive& a) { a("fb", fb); }

void User::Fields(engine::Archive& a) {
  a("app", app);
  // A Long here, whereas UserApp and AuxUser carry appuid as Text, so one cannot be assigned to
  // the other without conversion.
  a("appuid", appuid);
  a("createTime", createTime);
  a("status", status);
  a("referrer", referrer);
  a("lang", lang);
  a("vendors", vendors);
}

void TokenRequest::Fields(engine::Archive& a) {
  a("grant_type", grant_type);
  a("client_id", client_id);
  a("client_secret", client_secret);
  a("token_type", token_type);
  a("scope", scope);
  a("username", username);
  a("password", password);
}

void GoogleReferrerInfo::Fields(engine::Archive& a) {
  a("utm_source", utm_source);
  a("utm_medium", utm_medium);
  a("utm_term", utm_term);
  a("utm_content", utm_content);
  a("utm_campaign", utm_campaign);
  a("gclid", gclid);
}

void FBadsReferrerInfo::Fields(engine::Archive& a) {
  a("deeplink", deeplink);
  a("campaign", campaign);
  a("adset", adset);
  a("ad", ad);
  a("adid", adid);
}

void Adtrack::Fields(engine::Archive& a) {
  a("install", install);
  a("source", source);
  a("data", data);
}

void ReferrerInfo::Fields(engine::Archive& a) {
  a("google", google);
  a("fb_ads", fb_ads);
  // One optional Adtrack in spite of the plural key, not a list.
  a("adtracks", adtracks);
}

void Referrer::Fields(engine::Archive& a) { a("ref", _ref); }

void AdtrackingCustomEvent::Fields(engine::Archive& a) {
  a("rdid", rdid);
  a("platform", platform);
  // The underscore belongs to the C++ member alone, as with _ref in Referrer; the key has none.
  a("event", _event);
  a("value", value);
  a("currency", currency);
  a("locale", locale);
  a("device", device);
  a("build", build);
  a("custom", custom);
}

void Actor::Fields(engine::Archive& a) {
  a("value", value);
  a("time", time);
}

}  // namespace Core::Model
