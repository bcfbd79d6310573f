/*
 * Listens to the game's log and passes a few milestones on to host::Attribution. Initialize
 * registers the object with LogManager, which then calls LogAction and LogPayment; Dispose takes
 * it off again. Level, episode and area milestones are looked up in the tables below, while the
 * player_fast and player_achiever events also depend on how long ago the game was installed.
 */
#include "app/analytics/AppsFlyerWrapper.h"

#include "backend/api/model/AccountRecords.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "core/native/JoxSystemInfoHelper.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/base/Text.h"
#include "host/Reporting.h"

namespace quimbrell {

namespace {

using Events = std::map<int, std::string>;

// Keyed by the level just won. Levels in between have no entry and send nothing.
const Events LevelEvents = {{20, "level_tp_20"},
                            {30, "level_tp_30"},
                            {40, "level_tp_40"},
                            {50, "level_tp_earlygame"},
                            {100, "level_tp_midgame"}};
const Events EpisodeEvents = {{1, "first_episode_complete"}, {3, "episode_3_complete"}};
const Events AreaEvents = {{2, "area_2_complete"}};

void Send(const std::string& event, const host::Attribution::Values& values = {}) {
  host::Attribution::Get().SendEvent(event, values);
}

void SendListed(const Events& events, int key, const host::Attribution::Values& values = {}) {
  if (events.contains(key)) Send(events.at(key), values);
}

std::optional<std::string> TextOf(const LogExtra& extra, const char* key) {
  if (!extra.contains(key)) return std::nullopt;
  // Text is returned bare, without JSON quotes, and other values as printed JSON, so the number 30
  // becomes "30".
  return extra[key].is_string() ? extra[key].get<std::string>() : engine::PrintJson(extra[key]);
}

bool WasInstalledWithin(std::chrono::days span) {
  // The difference is in seconds and the comparison is strict: for seven days, 604799 passes and
  // 604800 does not.
  return std::chrono::seconds(NimbCore::Timestamp::GetLocalTime() -
                              JoxSystemInfoHelper::GetSystemInfo().ApplicationInstallDate) < span;
}

bool IsFastPlayer(std::optional<int> level) {
  // An empty level compares unequal to 30, so a missing one simply gives false.
  return level == 30 && WasInstalledWithin(std::chrono::days(1));
}

// "1,234.50"
std::string FormatPrice(double price) {
  std::string text = fmt::format("{:.2f}", price);
  // Starts three digits left of the point and moves left by three. "1234567.00" has 10 characters,
  // so commas go in at 4 and then 1, giving "1,234,567.00". For a negative price the bound is 1
  // instead of 0, which keeps "-123.00" from becoming "-,123.00".
  for (auto at = std::ssize(text) - 6; at > (price < 0); at -= 3) text.insert(at, ",");
  return text;
}

}  // namespace

void AppsFlyerWrapper::Initialize() { LogManager::AddLogger(this); }

void AppsFlyerWrapper::Dispose() { LogManager::RemoveLogger(this); }

void AppsFlyerWrapper::LogAction(int actionId, int itemId, const LogExtra& extra, const std::string&, int,
                                 LogPriority) {
  // Entries that arrive before the service is ready are dropped, not kept for later.
  if (!_appsFlyerInit->IsReady) return;

  switch (actionId) {
    case LogConstants::M3_LEVEL_SUCCESS:
      return OnLevelWon(itemId, extra);
    case LogConstants::EPISODE_COMPLETE:
      return SendListed(EpisodeEvents, itemId);
    case LogConstants::AREA_COMPLETE:
      return SendListed(AreaEvents, itemId);
    case LogConstants::FACEBOOK_CONNECT_FIRSTTIME:
      Send("facebook_connect_firsttime");
      // The level comes from the entry's extra data here, since this action's itemId is not used
      // as one.
      if (IsFastPlayer(engine::ParseNumber<int>(TextOf(extra, "level").value_or("")))) Send("player_fast");
  }
}

void AppsFlyerWrapper::OnLevelWon(int level, const LogExtra& extra) {
  // Without totalPayment the level's milestone is not sent, but the two checks below still run.
  if (const auto paid = TextOf(extra, "totalPayment"))
    SendListed(LevelEvents, level, {{"af_param_1", *paid}, {"af_total_payment", *paid}});
  if (level == 50 && WasInstalledWithin(std::chrono::days(7))) Send("player_achiever");
  // Winning level 30 counts only with a Facebook identity already linked; the first connection is
  // handled in LogAction.
  if (IsFastPlayer(level) && HasFacebookSignIn()) Send("player_fast");
}

bool AppsFlyerWrapper::HasFacebookSignIn() {
  const auto detail = nimbManager->GetUserDetail();
  // A missing user detail, vendor list or vuid counts as not signed in. One vuid containing ".fb"
  // is enough.
  return detail && detail->vendors && std::ranges::any_of(*detail->vendors, [](const auto& vendor) {
           return vendor.vuid && vendor.vuid->find(".fb") != std::string::npos;
         });
}

void AppsFlyerWrapper::LogPayment(std::int64_t itemId, double price, const std::string& currencyCode,
                                  const std::string&, const std::string&, std::int64_t, const std::string&,
                                  const LogExtra&, int) {
  if (!_appsFlyerInit->IsReady) return;
  // The first af_revenue names the event, the second is the key of its amount.
  Send("af_revenue", {{"af_content_id", std::to_string(itemId)},
                      {"af_revenue", FormatPrice(price)},
                      {"af_currency", currencyCode}});
}

}  // namespace quimbrell
