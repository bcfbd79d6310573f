/*
 * Measures how long a player was away and offers unlimited lives once the absence reaches the
 * configured interval. The time last seen is kept in the preferences, written on pause and on
 * disposal, and compared with the server's time on resume. A due reward queues the popup, and
 * GiveReward then restarts the count and grants the lives.
 */
#include "liveops/comeback/ComebackManager.h"

#include <charconv>

#include "app/SceneFlow.h"
#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "liveops/comeback/ComebackPopup.h"
#include "tools/CheatManager.h"

namespace quimbrell {

using engine::Preferences;

namespace {

// The binary form of a date: 100 ns ticks from 0001-01-01, with bit 62 marking UTC.
constexpr std::int64_t ticksPerSecond = 10'000'000;
constexpr std::int64_t ticksBefore1970 = 621'355'968'000'000'000;
constexpr std::int64_t utcKind = std::int64_t{1} << 62;
// Keeps the 62 low bits, dropping the UTC mark and the sign bit, so that only the ticks remain.
constexpr std::int64_t ticksMask = (std::int64_t{1} << 62) - 1;

}  // namespace

bool ComebackManager::CanInitialize() const {
  return BaseManager::CanInitialize() && exchange->IsReady() && configuration->IsReady() && cheats->IsReady();
}

engine::Routine ComebackManager::InitializeManager() {
  _interval = configuration->GetIntConfiguration("Comeback.Interval", 604800);
  _lifeDuration = configuration->GetIntConfiguration("Comeback.LifeDuration", 30);
  // The cheat's values replace both settings, and only for someone allowed to cheat, whatever the
  // preferences hold.
  if (cheats->CanCheat() && Preferences::GetInt(ComebackCheat) == 1) {
    _interval = Preferences::GetInt(ComebackCheatInterval);
    _lifeDuration = Preferences::GetInt(ComebackCheatDuration);
  }
  SetManagerReady();
  co_return;
}

bool ComebackManager::IsRewardReady() {
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  const std::optional<std::int64_t> last = GetLastLoginTime();
  // With an interval of 604800 s and a last time of 1000000, this is true from 1604800 on. The
  // record stays as it is then, so asking again gives the same answer. A first look, with no
  // record, starts the count.
  if (last && now - *last >= _interval) return true;
  SetLastLoginTime(now);
  return false;
}

void ComebackManager::GiveReward() {
  // The new time ends the absence, so the same one is not found due again.
  SetLastLoginTime(NimbCore::Timestamp::GetServerTimeInSeconds());
  LogManager::LogAction(LogConstants::COMEBACK);
  // The setting is in minutes and the exchange in seconds: 30 becomes 1800.
  const ExchangeData lives = ExchangeData::Of(UnlimitedType::Life, _lifeDuration * 60);
  exchange->CommitExchange(lives, LogConstants::COMEBACK);
  exchange->SubmitExchange(lives, LogConstants::COMEBACK);
}

void ComebackManager::SetLastLoginTime(std::int64_t unixSeconds) {
  // The ticks stay below bit 62, so the mark can be added with an or. Unix time 0 gives
  // 621355968000000000 before the mark.
  const std::int64_t ticks = (unixSeconds * ticksPerSecond + ticksBefore1970) | utcKind;
  Preferences::SetString(PlayerPrefName, std::to_string(ticks));
  Preferences::Save();
}

std::optional<std::int64_t> ComebackManager::GetLastLoginTime() {
  if (!Preferences::HasKey(PlayerPrefName)) return std::nullopt;
  const std::string text = Preferences::GetString(PlayerPrefName);
  std::int64_t binary = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // Another version's unreadable value counts as never seen, and is replaced at the next look.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return ((binary & ticksMask) - ticksBefore1970) / ticksPerSecond;
}

// IsRewardReady stands last in the resume test because it may overwrite the record: outside the
// main scene, or with the popup already queued, it must not run.
void ComebackManager::OnPauseChanged(bool paused) {
  if (paused) {
    SetLastLoginTime(NimbCore::Timestamp::GetServerTimeInSeconds());
  } else if (IsReady() && engine::Scenes::Active().Name() == SceneNames::Main &&
             !popups->IsInQueue<ComebackPopup>() && IsRewardReady()) {
    popups->Queue<ComebackPopup>(QueuePriority);
  }
  BaseManager::OnPauseChanged(paused);
}

void ComebackManager::Dispose() {
  SetLastLoginTime(NimbCore::Timestamp::GetServerTimeInSeconds());
  BaseManager::Dispose();
}

}  // namespace quimbrell
