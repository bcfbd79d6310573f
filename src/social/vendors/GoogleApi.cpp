#include "social/vendors/GoogleApi.h"

#include "backend/sdk/NimbConfig.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/RoutineManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/transport/RestClient.h"
#include "backend/sdk/transport/Secrets.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"

namespace quimbrell {
namespace {

// The game's OAuth client at the vendor.
constexpr std::string_view ClientId = "836194027715-rqwzkx38tvbyfd5mslhgc64pjn2ua9ce";
constexpr std::string_view ClientIdDomain = ".apps.googleusercontent.com";

host::PlayGamesService& Service() { return host::PlayGamesService::Get(); }

// The key that the backend's configuration holds for this vendor.
std::string VendorKey(const NimbCore::NimbManager& nimb) {
  const auto& keys = nimb.Client().config.vendors;
  const auto found = keys.find(VendorCode(VendorType::ggs));
  return found == keys.end() ? "" : found->second;
}

// Console traces name the step; none carries a code or a token.
constexpr char LoginInternal[] = "GoogleApi.LoginInternal";
void Trace(const std::string& step, const std::string& text = "") { engine::Log::Info(step + text); }

}  // namespace

GoogleApi::GoogleApi() = default;
GoogleApi::~GoogleApi() = default;

void GoogleApi::Init() {
  socialFriends.clear();
  // On the desktop the local backend stands in for the vendor.
  if (Service().standInUrl.empty()) Service().standInUrl = NimbCore::NimbConfig::backendAddress;
  if (Service().apiHost.empty()) Service().apiHost = NimbCore::NimbConfig::backendAddress;
  restClint = std::make_unique<NimbCore::RestClient>(Service().apiHost);
  Service().Initialize(/*requestServerAuthCode=*/true, /*forceRefresh=*/false);
  Service().EnableDebugLog(true);
  Service().Activate();
  SocialApi::Init();
}

void GoogleApi::OnResume() { Trace("GoogleApi.OnResume"); }

void GoogleApi::LogIn(LoginCallback callback, bool isSilent) {
  if (nimbManager)
    Service().profileId = nimbManager->Client().appuid.substr(0, nimbManager->Client().appuid.find('.'));
  if (_isLoginCalledOnce) {
    if (Service().IsAuthenticated()) return ExchangeToken(Service().LocalUser(), callback);
    if (isSilent) {
      Trace(LoginInternal, " Silent Login Skipped");
      return callCallback(SocialApiResponseState::Cancelled, callback);
    }
  }
  Service().Authenticate(isSilent, lifetime, [this, callback, isSilent](bool success) {
    _isLoginCalledOnce = true;
    if (isSilent && !success) {
      Trace(LoginInternal, " Silent Login Failed");
      SetReconnectNeeded(true);
      LogOut();
      return callCallback(SocialApiResponseState::Cancelled, callback);
    }
    if (success) return ExchangeToken(Service().LocalUser(), callback);
    Trace(LoginInternal, " Login Refused");
    OnLogInCancel({});
    callCallback(SocialApiResponseState::Cancelled, callback);
  });
}

void GoogleApi::ExchangeToken(const host::PlayGamesUser& user, const LoginCallback& callback) {
  Service().GetAnotherServerAuthCode(
      /*reAuthenticate=*/true, lifetime, [this, user, callback](const std::string& code) {
        if (code.empty()) {
          Trace("GoogleApi.OnLogInSuccess", " Empty Auth Code");
          LogOut();
          if (callback) callCallback(SocialApiResponseState::Error, callback);
          return;
        }
        restClint->basePath = Service().apiHost;
        NimbCore::RestRequest request("/oauth2/v4/token", NimbCore::Method::POST);
        request.AddHeader("Content-Length", "0");
        request.AddQueryParameter("grant_type", "authorization_code");
        request.AddQueryParameter("scope", Service().apiHost + "/auth/plus.login");
        request.AddQueryParameter("code", code);
        request.AddQueryParameter("client_id", std::string(ClientId) + std::string(ClientIdDomain));
        request.AddQueryParameter("client_secret", VendorKey(*nimbManager));
        restClint->ExecuteAsync(
            std::move(request),
            engine::Guard(lifetime, [this, user, callback](const NimbCore::IRestResponse& reply) {
              OnTokenReply(user, reply.StatusCode(), reply.Content(), callback);
            }));
      });
}

void GoogleApi::OnTokenReply(const host::PlayGamesUser& user, int status, const std::string& body,
                             const LoginCallback& callback) {
  // A reply without a token, an error page or nothing at all is not a sign-in: the player is signed out
  // again.
  std::string token;
  try {
    const engine::Json answer = engine::ParseJson(body);
    if (answer.is_object() && answer.contains("access_token") && answer["access_token"].is_string())
      token = answer["access_token"];
  } catch (const std::exception&) {
    token.clear();
  }
  if (token.empty()) {
    LogManager::sendLogWarningEvent(
        fmt::format("GoogleApi: the token exchange answered {} without a token", status));
    LogOut();
    if (callback) callCallback(SocialApiResponseState::Error, callback);
    return;
  }
  VendorAccessToken = token;
  LogManager::LogDev(DevLogLevel::INFO,
                     "HandleResultSuccess - Check log for details, content: " + NimbCore::MaskSecrets(body),
                     LogPriority::LOW, "GoogleApi", "OnLogInSuccess");
  gpUser = user;
  VendorUserId = user.id;
  SetReconnectNeeded(false);
  isActive = true;
  if (callback) callCallback(SocialApiResponseState::Success, callback);
}

void GoogleApi::OnLogInSuccess(const std::any&) { ExchangeToken(Service().LocalUser(), {}); }

void GoogleApi::OnLogInCancel(const std::any&) {
  LogManager::sendLogWarningEvent("HandleResultCanceled");
  isActive = false;
}

void GoogleApi::OnLogInError(const std::any&) {
  LogManager::sendLogWarningEvent("HandleResultError");
  isActive = false;
}

void GoogleApi::LogOut() {
  if (Service().IsAuthenticated()) Service().SignOut();
  isActive = false;
}

void GoogleApi::Refresh(engine::Action<const engine::Json&> callback) {
  routineManager->wait(3, engine::Guard(lifetime, [callback] {
                         if (callback) callback(engine::Json());
                       }));
}

void GoogleApi::GetSocialFriends(FriendsCallback callback, SocialFriendType) {
  if (callback) callback(std::make_shared<SocialFriendList>());
}

}  // namespace quimbrell
