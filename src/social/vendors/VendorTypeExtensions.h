/*
 * Names the steps of a vendor login and declares the lookup from a step to its log reason. The Jox
 * and Nimb families have their own action enums, and the argument types choose the GetCode
 * overload.
 */
#pragma once

#include "data/logs/LogCommonCodes.h"
#include "social/vendors/SocialApi.h"

namespace quimbrell {

// These numbers become digits of GetCode's result: login types and actions have to stay below 10,
// sub-actions below 1000.
ENGINE_ENUM(LoginType, None = 0, Connect = 1, Reconnect = 2, Switch = 3, Loading = 4);
ENGINE_ENUM(JoxVendorAction, None = 0, Login = 1, Logout = 2, Token = 3, ChooseGame = 4);
ENGINE_ENUM(JoxVendorSubAction, None = 0, Starting = 1, Success = 2, Error = 3, Cancelled = 4, Complete = 5,
            RemoteStart = 6, RemoteComplete = 7);
ENGINE_ENUM(NimbVendorAction, None = 0, Login = 1, Token = 2);
// Success is 4 here but 2 in the Jox list, so raw numbers do not carry over.
ENGINE_ENUM(NimbVendorSubAction, None = 0, Same = 1, Different = 2, Check = 3, Success = 4, Error = 5,
            Complete = 6);

// The reasons of the connection flow's action logs, by vendor, login type, action and sub-action.
struct VendorTypeExtensions {
  static int GetCode(VendorType type, LoginType loginType, JoxVendorAction action,
                     JoxVendorSubAction subAction);
  static int GetCode(VendorType type, LoginType loginType, NimbVendorAction action,
                     NimbVendorSubAction subAction);
  // INVALID where the table has no entry.
  static JoxLogReason GetJoxLogReason(VendorType type, LoginType loginType, JoxVendorAction action,
                                      JoxVendorSubAction subAction);
  static NimbLogReason GetNimbLogReason(VendorType type, LoginType loginType, NimbVendorAction action,
                                        NimbVendorSubAction subAction);
};

}  // namespace quimbrell
