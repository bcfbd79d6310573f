#include "data/logs/LogCommonCodes.h"

namespace quimbrell {
namespace {

struct NamedCode {
  std::string_view name;
  int code;
};

// The id of a sign-in reason is its vendor's base plus its step.
constexpr NamedCode vendors[] = {{"FACEBOOK", 6100000}, {"GOOGLEPLAY", 6200000}, {"GAMECENTER", 6300000}};

constexpr NamedCode nimbVendorSteps[] = {
    {"CONNECT_LOGIN_COMPLETE", 1110},
    {"TOKEN_EXPIRE", 2000},
    {"CONNECTED_LOADING_TOKEN_CHECK", 2010},
    {"CONNECTED_LOADING_TOKEN_SUCCESS", 2020},
    {"CONNECTED_LOADING_TOKEN_FAIL", 2030},
    {"SWITCH_LOGIN_SUCCESS_VENDOR_SAME", 4070},
    {"SWITCH_LOGIN_SUCCESS_VENDOR_DIFFERENT", 4080},
};

constexpr NamedCode joxVendorSteps[] = {
    {"CONNECT_LOGIN_START", 1010},
    {"CONNECT_LOGIN_SUCCESS", 1020},
    {"CONNECT_LOGIN_CANCEL", 1030},
    {"CONNECT_LOGIN_FAIL", 1040},
    {"CONNECT_CHOOSE_GAME_REMOTE_START", 1170},
    {"CONNECT_CHOOSE_GAME_REMOTE_COMPLETE", 1180},
    {"RECONNECT_LOGIN_START", 3010},
    {"RECONNECT_LOGIN_CANCEL", 3020},
    {"RECONNECT_LOGIN_SUCCESS", 3030},
    {"RECONNECT_LOGIN_FAIL", 3040},
    {"SWITCH_LOGOUT", 4010},
    {"SWITCH_LOGIN_START", 4020},
    {"SWITCH_LOGIN_SUCCESS", 4030},
    {"SWITCH_LOGIN_CANCEL", 4040},
    {"SWITCH_LOGIN_FAIL", 4050},
    {"SWITCH_CHOOSE_GAME_REMOTE_START", 4130},
    {"SWITCH_CHOOSE_GAME_REMOTE_COMPLETE", 4140},
};

// An id that is in the table already stays.
template <class Reason>
std::map<Reason, int> WithVendorSteps(std::span<const NamedCode> steps, std::map<Reason, int> codes) {
  for (const NamedCode& vendor : vendors) {
    for (const NamedCode& step : steps) {
      const auto reason = engine::ParseEnum<Reason>(fmt::format("{}_{}", vendor.name, step.name));
      codes.emplace(reason.value(), vendor.code + step.code);
    }
  }
  return codes;
}

}  // namespace

const std::map<NimbLogReason, int>& LogCommonCodes::NimbReasonCodes() {
  using enum NimbLogReason;
  static const auto codes =
      WithVendorSteps<NimbLogReason>(nimbVendorSteps, {{FRIEND_ADD, 2000110},
                                                       {FRIEND_REMOVE_COMPLETE, 2000125},
                                                       {GAME_PAUSE, 10500},
                                                       {GAME_RESUME, 10510},
                                                       {FACEBOOK_TOKEN_EXPIRE, 6103080}});
  return codes;
}

const std::map<JoxLogReason, int>& LogCommonCodes::JoxReasonCodes() {
  using enum JoxLogReason;
  static const auto codes = WithVendorSteps<JoxLogReason>(
      joxVendorSteps, {{ACHIEVEMENT_COMPLETE_FIRST, 4500110},
                       {ACHIEVEMENT_COMPLETE_SECOND, 4500120},
                       {ACHIEVEMENT_COMPLETE_THIRD, 4500130},
                       {ACHIEVEMENT_REMOVED, 4500300},
                       {QUEST_COMPLETE, 135110},
                       {QUEST_ACTIVATED, 135140},
                       {QUEST_TASK_COMPLETE, 135180},
                       {QUEST_EXPIRED, 135400},
                       {QUEST_EXPIRED_REMOVE, 135410},
                       {QUEST_REMOVED, 135420},
                       {QUEST_TASK_REMOVED, 135430},
                       {QUEST_AUTO_ACCEPTED, 135440},
                       {CLAN_CREATE, 27002},
                       {CLAN_JOIN, 27005},
                       {CLAN_KICK, 27006},
                       {CLAN_PROMOTE, 27007},
                       {PAYMENT_SUPPORT_SUCCESS, 200600},
                       {PAYMENT_SUPPORT_FAIL, 200601},
                       {PAYMENT_SETTLE_COMPLETE, 1500},
                       {PAYMENT_SETTLE_FAIL, 1510},
                       {PAYMENT_NIMB_ORDER_START, 1400},
                       {PACKAGE_BUY_START, 1600},
                       {PACKAGE_BUY_COMPLETE, 1610},
                       {PACKAGE_BUY_FAIL, 1620},
                       {PACKAGE_BUY_INSUFFICIENT, 1630},
                       {PAYMENT_SERVICE_READY, 1110},
                       {PAYMENT_SERVICE_FAIL_PURCHASING_UNAVALABILE, 1120},
                       {PAYMENT_SERVICE_FAIL_NO_PRODUCTS_AVAILABLE, 1130},
                       {PAYMENT_SERVICE_FAIL_APP_NOT_KNOWN, 1140},
                       {PAYMENT_BUY_START, 1160},
                       {PAYMENT_BUY_COMPLETE, 1170},
                       {PAYMENT_BUY_FIRSTTIME, 1180},
                       {PAYMENT_STORE_TRANSACTION_START, 1200},
                       {PAYMENT_STORE_TRANSACTION_PURCHASED, 1220},
                       {PAYMENT_STORE_TRANSACTION_FAIL_PURCHASE_UNAVAILABLE, 1230},
                       {PAYMENT_STORE_TRANSACTION_FAIL_EXISTING_PURCHASE_PENDING, 1240},
                       {PAYMENT_STORE_TRANSACTION_FAIL_PRODUCT_UNAVAILABLE, 1250},
                       {PAYMENT_STORE_TRANSACTION_FAIL_SIGNATURE_INVALID, 1260},
                       {PAYMENT_STORE_TRANSACTION_FAIL_USER_CANCELLED, 1270},
                       {PAYMENT_STORE_TRANSACTION_FAIL_PAYMENT_DECLINED, 1280},
                       {PAYMENT_STORE_TRANSACTION_FAIL_UNKNOWN, 1290},
                       {PAYMENT_STORE_TRANSACTION_POSTPONE, 1340}});
  return codes;
}

}  // namespace quimbrell
