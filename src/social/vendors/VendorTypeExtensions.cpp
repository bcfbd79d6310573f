/*
 * Finds the log reason for one step of a vendor login. Code packs vendor, login type, action and
 * sub-action into one integer, which is the key of two tables, one for each family of reasons. A
 * table is filled on its first use, by joining vendor prefixes to row suffixes and parsing the
 * result as an enumerator's name, and is only read after that.
 */
#include "social/vendors/VendorTypeExtensions.h"

#include "engine/Engine.h"

namespace quimbrell {
namespace {

// A vendor left out here gets no rows, so its lookups end in INVALID.
const std::map<VendorType, std::string_view> Prefixes = {
    {VendorType::fb, "FACEBOOK"}, {VendorType::apl, "GAMECENTER"}, {VendorType::ggs, "GOOGLEPLAY"}};

// Each part has its own decimal digits, so different combinations give different codes as long as
// login type and action stay below 10 and sub-action below 1000. Connect, Login and Success of the
// Jox enums give 11002000, plus the vendor's value times 100000000. With a 32-bit int that vendor
// value can be 21 at most.
int Code(VendorType type, LoginType loginType, int action, int subAction) {
  return static_cast<int>(type) * 100000000 + static_cast<int>(loginType) * 10000000 + action * 1000000 +
         subAction * 1000;
}

// Reason is not part of the tuple and so cannot be deduced from the rows; callers of MakeMap name
// the template arguments.
template <class Reason, class Action, class SubAction>
using Rows = std::vector<std::tuple<LoginType, Action, SubAction, std::string_view>>;

// Each row holds for every vendor of Prefixes, under the vendor's prefix.
template <class Reason, class Action, class SubAction>
std::map<int, Reason> MakeMap(const Rows<Reason, Action, SubAction>& rows) {
  std::map<int, Reason> reasons;
  for (const auto& [vendor, prefix] : Prefixes) {
    for (const auto& [loginType, action, subAction, suffix] : rows) {
      // For fb, the suffix _CONNECT_LOGIN_START is parsed as FACEBOOK_CONNECT_LOGIN_START. A name
      // that the enum lacks is skipped silently, so renaming an enumerator without its suffix
      // makes the lookup return INVALID.
      const auto reason = engine::ParseEnum<Reason>(fmt::format("{}{}", prefix, suffix));
      if (reason)
        reasons[Code(vendor, loginType, static_cast<int>(action), static_cast<int>(subAction))] = *reason;
    }
  }
  return reasons;
}

const std::map<int, JoxLogReason>& JoxReasonMap() {
  using enum LoginType;
  using A = JoxVendorAction;
  using S = JoxVendorSubAction;
  // As a local static the map is built on the first call, which must not come before Prefixes is
  // constructed.
  static const std::map<int, JoxLogReason> map = [] {
    auto reasons = MakeMap<JoxLogReason, A, S>({
        {Connect, A::Login, S::Starting, "_CONNECT_LOGIN_START"},
        {Connect, A::Login, S::Success, "_CONNECT_LOGIN_SUCCESS"},
        {Connect, A::Login, S::Error, "_CONNECT_LOGIN_FAIL"},
        {Connect, A::Login, S::Cancelled, "_CONNECT_LOGIN_CANCEL"},
        {Reconnect, A::Login, S::Starting, "_RECONNECT_LOGIN_START"},
        {Reconnect, A::Login, S::Success, "_RECONNECT_LOGIN_SUCCESS"},
        {Reconnect, A::Login, S::Error, "_RECONNECT_LOGIN_FAIL"},
        {Reconnect, A::Login, S::Cancelled, "_RECONNECT_LOGIN_CANCEL"},
        {Switch, A::Login, S::Starting, "_SWITCH_LOGIN_START"},
        {Switch, A::Login, S::Success, "_SWITCH_LOGIN_SUCCESS"},
        {Switch, A::Login, S::Error, "_SWITCH_LOGIN_FAIL"},
        {Switch, A::Login, S::Cancelled, "_SWITCH_LOGIN_CANCEL"},
        {Switch, A::Logout, S::None, "_SWITCH_LOGOUT"},
        {Switch, A::ChooseGame, S::RemoteStart, "_SWITCH_CHOOSE_GAME_REMOTE_START"},
        {Switch, A::ChooseGame, S::RemoteComplete, "_SWITCH_CHOOSE_GAME_REMOTE_COMPLETE"},
        {Connect, A::ChooseGame, S::RemoteStart, "_CONNECT_CHOOSE_GAME_REMOTE_START"},
        {Connect, A::ChooseGame, S::RemoteComplete, "_CONNECT_CHOOSE_GAME_REMOTE_COMPLETE"},
    });
    // Set for ggs alone, where a row would be tried for every vendor. The same combination gives
    // INVALID for fb and apl.
    reasons[Code(VendorType::ggs, Connect, static_cast<int>(A::Login), static_cast<int>(S::Complete))] =
        JoxLogReason::GOOGLEPLAY_CONNECT_LOGIN_COMPLETE;
    return reasons;
  }();
  return map;
}

// Has to stay apart from the Jox table because the codes overlap: for one vendor, Switch, Login,
// Same ends in 31001000 here, and so does Switch, Login, Starting there.
const std::map<int, NimbLogReason>& NimbReasonMap() {
  using enum LoginType;
  using A = NimbVendorAction;
  using S = NimbVendorSubAction;
  static const std::map<int, NimbLogReason> map = MakeMap<NimbLogReason, A, S>({
      {Connect, A::Login, S::Complete, "_CONNECT_LOGIN_COMPLETE"},
      {Switch, A::Login, S::Same, "_SWITCH_LOGIN_SUCCESS_VENDOR_SAME"},
      {Switch, A::Login, S::Different, "_SWITCH_LOGIN_SUCCESS_VENDOR_DIFFERENT"},
      {Loading, A::Token, S::Check, "_CONNECTED_LOADING_TOKEN_CHECK"},
      {Loading, A::Token, S::Success, "_CONNECTED_LOADING_TOKEN_SUCCESS"},
      {Loading, A::Token, S::Error, "_CONNECTED_LOADING_TOKEN_FAIL"},
  });
  return map;
}

template <class Map>
auto Find(const Map& map, int code) {
  using Reason = typename Map::mapped_type;
  // Both reason enums need an INVALID enumerator for this to compile.
  const auto found = map.find(code);
  return found == map.end() ? Reason::INVALID : found->second;
}

}  // namespace

int VendorTypeExtensions::GetCode(VendorType type, LoginType loginType, JoxVendorAction action,
                                  JoxVendorSubAction subAction) {
  return Code(type, loginType, static_cast<int>(action), static_cast<int>(subAction));
}

int VendorTypeExtensions::GetCode(VendorType type, LoginType loginType, NimbVendorAction action,
                                  NimbVendorSubAction subAction) {
  return Code(type, loginType, static_cast<int>(action), static_cast<int>(subAction));
}

JoxLogReason VendorTypeExtensions::GetJoxLogReason(VendorType type, LoginType loginType,
                                                   JoxVendorAction action, JoxVendorSubAction subAction) {
  return Find(JoxReasonMap(), GetCode(type, loginType, action, subAction));
}

NimbLogReason VendorTypeExtensions::GetNimbLogReason(VendorType type, LoginType loginType,
                                                     NimbVendorAction action, NimbVendorSubAction subAction) {
  return Find(NimbReasonMap(), GetCode(type, loginType, action, subAction));
}

}  // namespace quimbrell
