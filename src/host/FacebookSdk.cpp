/*
 * Implements the Facebook operations as HTTP requests to a local server, turning each response
 * into a FacebookResult. Logging in takes two requests: LogIn fetches the profiles and lets the
 * chooser pick one, then SignIn posts the choice and Keep stores the token. Graph, refresh and
 * logout rely on that token, whose presence alone is the login state. Requests carry the caller's
 * owner, except logout, which is tied to the object's own lifetime.
 */
#include "host/FacebookSdk.h"

#include "engine/net/Http.h"
#include "engine/records/Json.h"

namespace host {
namespace {

FacebookResult FromResponse(const engine::HttpResponse& response) {
  FacebookResult result{.raw = response.body};
  // A transport error is preferred over the status. A bare 400 reads "HTTP 400", followed by a
  // space and the body if there is one.
  if (!response.IsSuccess()) {
    // The graph names the kind of a refusal, such as "OAuthException", in its body.
    result.error = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
    if (!response.body.empty()) result.error += " " + response.body;
  }
  return result;
}

// Talks to the local backend's stand-in, which knows every player as a profile.
class DesktopFacebookSdk : public FacebookSdk {
 public:
  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> done) override {
    // Set before the callback runs, so code in it already sees the SDK as initialized.
    initialized = true;
    if (done) done();
  }
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return token.has_value(); }
  std::optional<FacebookToken> CurrentToken() const override { return token; }

  void LogInWithReadPermissions(const std::vector<std::string>& permissions, engine::Owner owner,
                                Callback callback) override {
    LogIn(permissions, owner, std::move(callback));
  }

  void LogInWithPublishPermissions(const std::vector<std::string>& permissions, engine::Owner owner,
                                   Callback callback) override {
    LogIn(permissions, owner, std::move(callback));
  }

  void Graph(const std::string& path, engine::Owner owner, Callback callback) override {
    std::string relative = path.starts_with('/') ? path.substr(1) : path;
    // The token is appended as one more query parameter: "/me" becomes "me?access_token=" and
    // "/me?fields=id" becomes "me?fields=id&access_token=". Without a login its value is empty and
    // the request is still sent.
    relative += relative.find('?') == relative.npos ? "?" : "&";
    engine::HttpRequest request{.url = standInUrl + "/fb/graph/" + relative +
                                       "access_token=" + (token ? token->token : "")};
    engine::Http::Send(std::move(request), owner, [callback](const engine::HttpResponse& response) {
      callback(FromResponse(response));
    });
  }

  void RefreshCurrentAccessToken(engine::Owner owner, Callback callback) override {
    // The one case answered before the call returns, as there is no token to send.
    if (!token) return callback({.error = "Not logged in."});
    Post("/fb/refresh", {{"access_token", token->token}}, owner,
         [this, callback](const engine::HttpResponse& response) {
           FacebookResult result = FromResponse(response);
           // Keep takes the permissions by value, so the old token's list is copied before the new
           // token replaces it. A failed refresh leaves the current token as it was.
           if (result.error.empty())
             Keep(engine::ParseJson(response.body).at("data"), token->permissions, result);
           callback(result);
         });
  }

  void LogOut() override {
    if (!token) return;
    // The body copies the token before the reset below. The local login ends at once, whatever the
    // server answers.
    Post("/fb/logout", {{"access_token", token->token}}, lifetime, {});
    token.reset();
  }

  std::string PictureUrl(const std::string& userId, int width, int height) const override {
    return fmt::format("{}/fb/{}/picture?width={}&height={}", standInUrl, userId, width, height);
  }

 private:
  void LogIn(std::vector<std::string> permissions, engine::Owner owner, Callback callback) {
    engine::Http::Send({.url = standInUrl + "/fb/profiles"}, owner,
                       [this, owner, permissions, callback](const engine::HttpResponse& response) {
                         if (!response.IsSuccess() || !chooser) return callback(FromResponse(response));
                         std::vector<FacebookProfile> profiles;
                         const engine::Json answer = engine::ParseJson(response.body);
                         for (const auto& each : answer.at("data")) {
                           profiles.push_back({each.at("id"), each.at("name")});
                         }
                         chooser(profiles,
                                 [this, owner, permissions, callback](std::optional<std::string> id) {
                                   // The choice may come long after the request, when the owner
                                   // has gone; its callback must not run then.
                                   if (!owner.IsAlive()) return;
                                   if (!id)
                                     return callback({.cancelled = true, .raw = R"({"cancelled":true})"});
                                   SignIn(*id, permissions, owner, callback);
                                 });
                       });
  }

  void SignIn(const std::string& id, const std::vector<std::string>& permissions, engine::Owner owner,
              Callback callback) {
    Post("/fb/login", {{"id", id}, {"permissions", permissions}}, owner,
         [this, permissions, callback](const engine::HttpResponse& response) {
           FacebookResult result = FromResponse(response);
           // A refusal keeps any earlier token, and the callback gets the error with the body.
           if (result.error.empty()) Keep(engine::ParseJson(response.body).at("data"), permissions, result);
           callback(result);
         });
  }

  void Keep(const engine::Json& answer, std::vector<std::string> permissions, FacebookResult& result) {
    token = FacebookToken{answer.at("user_id"), answer.at("access_token"), std::move(permissions)};
    // Replaces the full response with its "data" object alone, so raw and dictionary describe the
    // same login.
    result.raw = engine::PrintJson(answer);
    result.dictionary = {{"user_id", token->userId}, {"access_token", token->token}};
    // The email appears only if its permission was asked for. It is made from the user id under
    // the reserved .invalid domain, so no mail can reach anyone.
    if (std::ranges::find(token->permissions, "email") != token->permissions.end()) {
      result.dictionary["email"] = token->userId + "@example.invalid";
    }
  }

  void Post(const std::string& path, const engine::Json& body, engine::Owner owner,
            std::function<void(const engine::HttpResponse&)> callback) {
    engine::HttpRequest request{.url = standInUrl + path, .method = engine::HttpMethod::Post};
    request.headers.Add("Content-Type", "application/json");
    request.body = engine::PrintJson(body);
    engine::Http::Send(std::move(request), owner, std::move(callback));
  }

  bool initialized = false;
  // Held in memory only, so each new process starts logged out.
  std::optional<FacebookToken> token;
};

}  // namespace

std::unique_ptr<FacebookSdk> FacebookSdk::MakeDesktopForm() { return std::make_unique<DesktopFacebookSdk>(); }

}  // namespace host
