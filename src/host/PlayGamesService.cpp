#include "host/PlayGamesService.h"

#include "engine/Loop.h"
#include "engine/net/Http.h"
#include "engine/records/Json.h"

namespace host {
namespace {

// A phone signs in silently only a player who has signed in before; the stand-in remembers that for the run.
class DesktopPlayGamesService : public PlayGamesService {
 public:
  DesktopPlayGamesService() {
    engine::Loop::On(engine::Phase::Network).Subscribe(lifetime, [this] { DeliverAnswers(); });
  }

  void Initialize(bool, bool) override { initialized = true; }
  void EnableDebugLog(bool) override {}
  void Activate() override {}

  void Authenticate(bool silent, engine::Owner owner, Done done) override {
    // A silent try is refused without a request until some sign-in has brought a code. From then
    // on silent tries are posted as well, even after SignOut, which leaves signedInBefore set.
    if (!initialized || (silent && !signedInBefore)) return Later(owner, [done] { done(false); });
    RequestCode(owner, [this, done](const std::string& code) {
      signedInBefore = signedInBefore || !code.empty();
      done(!code.empty());
    });
  }

  void GetAnotherServerAuthCode(bool, engine::Owner owner,
                                std::function<void(const std::string&)> done) override {
    if (!user.authenticated) return Later(owner, [done] { done(""); });
    RequestCode(owner, std::move(done));
  }

  void SignOut() override {
    if (!user.authenticated) return;
    // SignOut is given no owner, so the request hangs on the service's own lifetime. The user is
    // cleared at once, without waiting for the answer.
    Post("/ggs/signout", engine::Json::object(), lifetime, {});
    user = {};
  }

  void ReportProgress(const std::string& achievementId, double progress, engine::Owner owner,
                      Done done) override {
    if (!user.authenticated) return Later(owner, [done] { done(false); });
    Post("/ggs/achievements", {{"id", achievementId}, {"progress", progress}}, owner,
         [done](const engine::HttpResponse& response) {
           if (done) done(response.IsSuccess());
         });
  }

  void Increment(const std::string& achievementId, int steps, engine::Owner owner, Done done) override {
    if (!user.authenticated) return Later(owner, [done] { done(false); });
    Post("/ggs/achievements", {{"id", achievementId}, {"steps", steps}}, owner,
         [done](const engine::HttpResponse& response) {
           if (done) done(response.IsSuccess());
         });
  }

  const PlayGamesUser& LocalUser() const override { return user; }

 private:
  // An empty code is the one sign of failure that callers get, be it a bad status, a body that
  // does not parse or a missing field.
  void RequestCode(engine::Owner owner, std::function<void(const std::string&)> done) {
    Post("/ggs/authenticate", {{"id", profileId}}, owner, [this, done](const engine::HttpResponse& response) {
      std::string code;
      if (response.IsSuccess()) {
        try {
          const engine::Json answer = engine::ParseJson(response.body).at("data");
          user = {.authenticated = true, .id = answer.at("user_id")};
          code = answer.at("auth_code");
        } catch (const std::exception&) {
          code.clear();
        }
      }
      done(code);
    });
  }

  // The answer of a phone's service always comes in a later frame.
  void Later(engine::Owner owner, std::function<void()> answer) {
    pending.emplace_back(owner, std::move(answer));
  }

  void DeliverAnswers() {
    // The queue is emptied before the first answer runs. An answer may call Later again, and that
    // would otherwise grow the vector while it is being walked; the new entry waits for the next
    // pass instead.
    for (auto& [owner, answer] : std::exchange(pending, {})) {
      // The owner may have ended since the answer was queued.
      if (owner.IsAlive()) answer();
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
  bool signedInBefore = false;
  PlayGamesUser user;
  std::vector<std::pair<engine::Owner, std::function<void()>>> pending;
};

}  // namespace

std::unique_ptr<PlayGamesService> PlayGamesService::MakeDesktopForm() {
  return std::make_unique<DesktopPlayGamesService>();
}

}  // namespace host
