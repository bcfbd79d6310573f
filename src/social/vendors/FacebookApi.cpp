/*
 * Connects the game's social layer to the Facebook SDK: login, permissions, the player's own
 * profile and the friend lists. LogIn reuses a session that has the needed permissions, or asks
 * for read and then publish permissions, and HandleResult sorts each answer into success, cancel
 * or error before it tells the caller. Profile and friends come from Graph requests that answer
 * later through callbacks. A friends request that fails on its token marks the account for
 * reconnecting and logs out, so isActive and the cached friends follow the session.
 */
#include "social/vendors/FacebookApi.h"

#include "backend/sdk/NimbConfig.h"
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "host/FacebookSdk.h"
#include "social/friends/FriendRecords.h"

namespace quimbrell {
namespace {

const std::vector<std::string> DefaultReadPermissions = {"public_profile", "email", "user_friends"};

host::FacebookSdk& Sdk() { return host::FacebookSdk::Get(); }

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::ranges::find(list, item) != list.end();
}

// Keeps the order and skips empty and repeated items: {"email"} with {"", "email", "user_friends"}
// added becomes {"email", "user_friends"}.
void AddUnique(std::vector<std::string>& list, const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    if (!item.empty() && !Contains(list, item)) list.push_back(item);
  }
}

// The raw answer of a login, without the token.
std::string WithoutToken(std::string raw, const std::string& token) {
  if (!token.empty()) raw = engine::ReplaceAll(raw, token, "***");
  return raw;
}

std::string UrlOf(const engine::Json& record) {
  // A record without a picture gives an empty URL and is still usable.
  if (!record.contains("picture")) return "";
  return record["picture"]["data"]["url"].get<std::string>();
}

}  // namespace

void FacebookApi::Init() {
  // An address set earlier is kept; only an empty one is filled, before the base class starts.
  if (Sdk().standInUrl.empty()) Sdk().standInUrl = NimbCore::NimbConfig::backendAddress;
  SocialApi::Init();
}

void FacebookApi::OnResume() {
  // On the first resume the SDK is not ready yet, so the activation waits in the callback of Init.
  if (Sdk().IsInitialized()) return Sdk().ActivateApp();
  Sdk().Init([] { Sdk().ActivateApp(); });
}

void FacebookApi::AddReadPermission(const std::vector<std::string>& permissions) {
  AddUnique(readPermissions, permissions);
}

void FacebookApi::AddPublishPermission(const std::vector<std::string>& permissions) {
  AddUnique(publishPermissions, permissions);
}

// Needs a current token. Once ignoreEmail is set the read permissions are not checked, while the
// publish permissions still are. An empty list counts as granted.
bool FacebookApi::HasPermissions() const {
  const auto token = Sdk().CurrentToken();
  if (!token) return false;
  const auto granted = [&](const std::string& permission) {
    return Contains(token->permissions, permission);
  };
  return (ignoreEmail || std::ranges::all_of(readPermissions, granted)) &&
         std::ranges::all_of(publishPermissions, granted);
}

void FacebookApi::LogIn(LoginCallback callback, bool isSilent) {
  if (!Sdk().IsInitialized()) Sdk().Init({});
  // A session that already has its permissions answers without a dialog.
  if (Sdk().IsLoggedIn() && HasPermissions()) {
    SetReconnectNeeded(false);
    LogManager::sendLogWarningEvent("Login: Is logged in");
    // The token can be dereferenced here because HasPermissions returns false without one.
    const auto token = *Sdk().CurrentToken();
    VendorUserId = token.userId;
    VendorAccessToken = token.token;
    RequestSelf();
    isActive = true;
    return callCallback(SocialApiResponseState::Success, callback);
  }
  // A silent login may not show a dialog, so it ends here: the account is marked for reconnecting,
  // the session is dropped and the caller gets Cancelled.
  if (isSilent) {
    SetReconnectNeeded(true);
    LogOut();
    return callCallback(SocialApiResponseState::Cancelled, callback);
  }
  SetReconnectNeeded(false);
  LogManager::sendLogWarningEvent("Login: Is not logged in");
  isActive = false;
  // The defaults count only if no read permission was added: after AddReadPermission({"email"})
  // the login asks for the email alone.
  if (readPermissions.empty()) readPermissions = DefaultReadPermissions;

  // Runs when the read login has its answer. The caller hears from it directly unless publish
  // permissions are wanted too; then a second login follows and its result is the one reported.
  const LoginCallback continuation = [this, callback](SocialApiResponseState state) {
    if (state == SocialApiResponseState::Success) {
      const auto token = Sdk().CurrentToken();
      // The player can decline the email and still log in. Without this flag HasPermissions would
      // fail on each later login and open the dialog again.
      if (!token || !Contains(token->permissions, "email")) ignoreEmail = true;
      if (!publishPermissions.empty()) {
        Sdk().LogInWithPublishPermissions(
            publishPermissions, lifetime,
            [this, callback](const host::FacebookResult& result) { HandleResult(&result, callback); });
        // Returns without calling the callback, which the second login's HandleResult will do.
        return RequestSelf();
      }
    }
    if (callback) callback(state);
    if (state == SocialApiResponseState::Success) RequestSelf();
  };
  Sdk().LogInWithReadPermissions(
      readPermissions, lifetime,
      [this, continuation](const host::FacebookResult& result) { HandleResult(&result, continuation); });
}

// The order of the branches matters: an error wins over a cancel, and an answer with neither but
// with no raw text counts as an error too.
void FacebookApi::HandleResult(const host::FacebookResult* result, const LoginCallback& callback) {
  if (!result) {
    LogManager::sendLogWarningEvent("FacebookAPI: Login: Null Error");
    callCallback(SocialApiResponseState::Error, callback);
    isActive = false;
  } else if (result->error.empty() && result->cancelled) {
    LogManager::sendLogWarningEvent("Login: Cancel");
    OnLogInCancel(*result);
    callCallback(SocialApiResponseState::Cancelled, callback);
  } else if (result->error.empty() && !result->raw.empty()) {
    LogManager::sendLogWarningEvent("Login: Succes");
    // Runs before the callback, so the caller already finds the user id and the token in place.
    OnLogInSuccess(*result);
    callCallback(SocialApiResponseState::Success, callback);
  } else {
    LogManager::sendLogWarningEvent("Login: Error");
    OnLogInError(*result);
    callCallback(SocialApiResponseState::Error, callback);
  }
}

void FacebookApi::OnLogInSuccess(const std::any& answer) {
  // HandleResult passes a host::FacebookResult; an any that holds another type would make the cast
  // throw.
  const auto& result = std::any_cast<const host::FacebookResult&>(answer);
  const auto entry = [&](const char* key) {
    // A missing key reads as an empty string.
    const auto found = result.dictionary.find(key);
    return found == result.dictionary.end() ? std::string() : found->second;
  };
  LogManager::sendLogWarningEvent("HandleResultSuccess - Check log for details");
  LogManager::sendLogWarningEvent("HandleResultSuccess Response:\n" +
                                  WithoutToken(result.raw, entry("access_token")));
  VendorUserId = entry("user_id");
  VendorAccessToken = entry("access_token");
  // An answer without an email leaves the address known from before.
  if (result.dictionary.contains("email")) UserMail = entry("email");
  isActive = true;
}

void FacebookApi::OnLogInCancel(const std::any& answer) {
  const auto& result = std::any_cast<const host::FacebookResult&>(answer);
  LogManager::sendLogEvent("HandleResultCancelled - Check log for details");
  LogManager::sendLogEvent("HandleResultCancelled Response:\n" + result.raw);
  LogManager::sendLogWarningEvent("HandleResult" + result.raw);
  isActive = false;
}

void FacebookApi::OnLogInError(const std::any& answer) {
  const auto& result = std::any_cast<const host::FacebookResult&>(answer);
  // The error is empty when HandleResult sends an answer that had no raw text.
  if (result.error.empty()) {
    LogManager::sendLogWarningEvent("HandleResultEmpty Response\n");
  } else {
    LogManager::sendLogEvent("HandleResultError - Check log for details");
    LogManager::sendLogEvent("HandleResultError Response:\n" + result.error);
    LogManager::sendLogWarningEvent("HandleResult" + result.raw);
  }
  isActive = false;
}

void FacebookApi::LogOut() {
  Sdk().LogOut();
  // The friends belong to the account that leaves, so the next one starts with no lists.
  socialFriends.clear();
  isActive = false;
}

void FacebookApi::Refresh(engine::Action<const engine::Json&> callback) {
  // The result itself is not read: the callback gets whatever token is current afterwards, or a
  // null Json when there is none.
  Sdk().RefreshCurrentAccessToken(lifetime, [callback](const host::FacebookResult&) {
    const auto token = Sdk().CurrentToken();
    if (callback) callback(token ? engine::Json(token->token) : engine::Json());
  });
}

void FacebookApi::RequestSelf() {
  Sdk().Graph(
      "me?fields=name,picture.width(250).height(250)", lifetime, [this](const host::FacebookResult& result) {
        // On an error the profile from an earlier request stays.
        if (!result.error.empty()) return;
        try {
          const engine::Json answer = engine::ParseJson(result.raw);
          selfSocialData = std::make_shared<FriendSocialData>(FriendVendor(VendorType::fb, answer.at("id")));
          selfSocialData->PictureURL = UrlOf(answer);
          selfSocialData->Name = answer.at("name");
        } catch (const std::exception&) {
          // What arrived before the failure stays.
        }
      });
}

// Returns whether the answer can be read. An error that names OAuthException or Bad Request ends
// the session and asks for a reconnect; other errors are only logged.
bool FacebookApi::IsValid(const host::FacebookResult& result) {
  if (result.error.empty()) return true;
  LogManager::sendLogErrorEvent("Facebook Api error: " + result.error);
  if (result.error.find("OAuthException") != std::string::npos ||
      result.error.find("Bad Request") != std::string::npos) {
    LogManager::LogAction(NimbLogReason::FACEBOOK_TOKEN_EXPIRE);
    SetReconnectNeeded(true);
    LogOut();
  }
  return false;
}

void FacebookApi::GetSocialFriends(FriendsCallback callback, SocialFriendType friendType) {
  const std::string path = friendType == SocialFriendType::Playing
                               ? "/me/friends?fields=id,name,picture.type(large)&limit=500"
                           : friendType == SocialFriendType::Invitable
                               ? "/me/invitable_friends?fields=id,name,picture.width(150).height(150)"
                               : "";
  Sdk().Graph(path, lifetime, [this, callback, friendType](const host::FacebookResult& result) {
    if (!IsValid(result)) {
      // The callback gets an empty list on failure, so it need not check for null.
      if (callback) callback(std::make_shared<SocialFriendList>());
      return;
    }
    // Stays null if the answer cannot be parsed; the last line then puts an empty list in its
    // place.
    SocialFriendsPtr list;
    try {
      friendsData = engine::ParseJson(result.raw);
      list = SocialApi::GetSocialFriends(friendType);
      list->clear();
      LogManager::LogDev(DevLogLevel::INFO, result.raw, LogPriority::LOW, "FacebookApi",
                         "GetSocialFriendsAsync");
      // A record must have an id, while its name and picture may be missing. If the third record
      // has no id, reading stops there and the callback still gets the first two friends.
      for (const auto& each : friendsData.at("data")) {
        auto social = std::make_shared<FriendSocialData>(FriendVendor(VendorType::fb, each.at("id")));
        social->Name = each.value("name", "");
        social->PictureURL = UrlOf(each);
        list->push_back(std::move(social));
      }
      // Stored only after each record was read, so a broken answer does not reach this step.
      socialFriends[friendType] = list;
    } catch (const std::exception& error) {
      LogManager::sendLogErrorEvent(std::string("Facebook friends unreadable: ") + error.what());
    }
    if (callback) callback(list ? list : std::make_shared<SocialFriendList>());
  });
}

}  // namespace quimbrell
