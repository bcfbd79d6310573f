/*
 * Runs the weekly events: it works out from the server clock which are in their window, starts and
 * ends them, and pays for won levels. CheckEvents is the hub: it reports completed events, clears
 * those outside their window, and starts timer routines that reset the score on a new start and
 * call CheckEvents again after the end. startTimes, completeTimes and completedBuffer hold the
 * saved state. For a level, StakeStreak comes first, then CommitLevelWin or LoseStreak;
 * SubmitLevelRewards sends what a win left in pending.
 */
#include "liveops/events/WeeklyEventManager.h"

#include <charconv>

#include "app/SceneFlow.h"
#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "engine/Engine.h"
#include "liveops/events/EventPopups.h"
#include "session/MockScoreManager.h"

namespace quimbrell {

ENGINE_ASSET(WeeklyEventCollection);

namespace {

constexpr std::int64_t day = 24 * 3600;
constexpr std::int64_t week = 7 * day;

// The popups' queue priorities.
constexpr int streakEventOrder = 5;
constexpr int orangeEventOrder = 10;
constexpr int deliveryEventOrder = 15;
constexpr int deliveryEventFinishOrder = 800;
constexpr int orangeEventFinishOrder = 801;

// C++ division rounds towards zero, so one is taken off when there is a remainder and the signs
// differ: -1 / 7 gives 0, and this gives -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::optional<std::int64_t> ParseNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number: 12a stops before its end and is refused, as is an empty
  // string.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void ReadTimes(const SavedMap<std::string>& saved, std::map<int, std::int64_t>& times) {
  times.clear();
  for (const auto& [key, value] : saved) {
    const auto id = ParseNumber(key);
    const auto seconds = ParseNumber(value);
    // Another version's entry that is not a number is dropped rather than guessed at.
    if (id && seconds) times[static_cast<int>(*id)] = *seconds;
  }
}

SavedMap<std::string> WriteTimes(const std::map<int, std::int64_t>& times) {
  SavedMap<std::string> saved;
  for (const auto& [id, seconds] : times) saved[std::to_string(id)] = std::to_string(seconds);
  return saved;
}

}  // namespace

void WeeklyEventInfo::Fields(engine::Archive& a) {
  a("id", id);
  a("eventType", eventType);
  a("scoreType", scoreType);
  a("startDay", startDay);
  a("endDay", endDay);
  a("startHour", startHour);
  a("endHour", endHour);
  a("endDateMarginInSeconds", endDateMarginInSeconds);
  a("everyXWeek", everyXWeek);
  a("weekMargin", weekMargin);
  a("minLevel", minLevel);
  a("bronzeRewardAt", bronzeRewardAt);
  a("silverRewardAt", silverRewardAt);
  a("goldRewardAt", goldRewardAt);
  a("firstTryReward", firstTryReward);
  a("normalReward", normalReward);
  a("bronzeRewardPackName", bronzeRewardPackName);
  a("silverRewardPackName", silverRewardPackName);
  a("goldRewardPackName", goldRewardPackName);
}

void WeeklyEventCollection::Fields(engine::Archive& a) { a("weeklyEvents", weeklyEvents); }

void WeeklyEventCollection::OnLoaded() {
  weeklyEventDic.clear();
  // The dictionary points into weeklyEvents, so that vector must not grow or be reassigned without
  // this running again. Of two entries with the same id, the later one wins here.
  for (WeeklyEventInfo& info : weeklyEvents) weeklyEventDic[info.id] = &info;
}

// Calendar.

int WeeklyEventManager::WeekNumber(std::int64_t now) {
  // Ten days after januaryOneMonday gives 10 / 7 = 1, plus 1, so week 2. Rounding down puts the
  // day before it in week 0 instead of week 1.
  return static_cast<int>(FloorDiv(FloorDiv(now - januaryOneMonday, day), 7) + 1);
}

// With everyXWeek 2 and weekMargin 1 an event runs in weeks 1, 3, 5 and so on. With everyXWeek 0
// the week number itself must equal weekMargin, which gives a single week and avoids a modulo by
// zero.
bool WeeklyEventManager::RunsInWeek(const WeeklyEventInfo& info, int weekNumber) {
  const int remainder = info.everyXWeek == 0 ? weekNumber : weekNumber % info.everyXWeek;
  return remainder == info.weekMargin;
}

// Weekdays run from 0 for Sunday to 6 for Saturday, and the result lies in the Sunday-to-Saturday
// week around now, possibly in the past: on a Wednesday (3), weekday 5 is two days ahead and
// weekday 1 two days back.
std::int64_t WeeklyEventManager::CalculateDateTime(std::int64_t now, int weekday, int hour) {
  const std::int64_t days = FloorDiv(now, day);
  const std::int64_t today = (days + 4) % 7;  // 1970-01-01 was a Thursday
  return (days + weekday - today) * day + hour * std::int64_t{3600};
}

WeeklyEventManager::Window WeeklyEventManager::WindowOf(const WeeklyEventInfo& info, std::int64_t now) {
  Window window{CalculateDateTime(now, info.startDay, info.startHour),
                CalculateDateTime(now, info.endDay, info.endHour)};
  // A window from Friday (5) to Monday (1) spans two calendar weeks. On Sunday (0) or Monday its
  // end is in this week, so the start moves back one; from Tuesday on the end moves forward one.
  // Late on Monday this still gives the window that has just closed.
  if (info.startDay > info.endDay) {
    const std::int64_t today = (FloorDiv(now, day) + 4) % 7;
    if (info.endDay >= today) {
      window.start -= week;
    } else {
      window.end += week;
    }
  }
  return window;
}

std::int64_t WeeklyEventManager::CalculateStartDateTime(const WeeklyEventInfo& info) const {
  return WindowOf(info, Now()).start;
}

std::int64_t WeeklyEventManager::CalculateEndDateTime(const WeeklyEventInfo& info) const {
  return WindowOf(info, Now()).end;
}

std::int64_t WeeklyEventManager::Now() { return NimbCore::Timestamp::GetServerTimeInSeconds(); }

// Queries.

const WeeklyEventInfo* WeeklyEventManager::Find(int id) const {
  if (!collection) return nullptr;
  const auto found = collection->weeklyEventDic.find(id);
  return found == collection->weeklyEventDic.end() ? nullptr : found->second;
}

// A running event of this type is preferred; otherwise the last one listed stands in, so callers
// can still read its data. The result 0 means none, so no entry should use it as its id.
int WeeklyEventManager::GetEventId(WeeklyEventType type) const {
  if (!collection) return 0;
  int last = 0;
  for (const WeeklyEventInfo& info : collection->weeklyEvents) {
    if (info.eventType != type) continue;
    last = info.id;
    if (startTimes.contains(info.id) &&
        (completedBuffer.contains(info.id) || !completeTimes.contains(info.id)))
      return info.id;
  }
  return last;
}

const WeeklyEventInfo* WeeklyEventManager::GetEventInfo(WeeklyEventType type) const {
  return Find(GetEventId(type));
}

bool WeeklyEventManager::IsEventActive(WeeklyEventType type) const {
  const int id = GetEventId(type);
  // A completed event still counts as active while its id is in completedBuffer, until CheckEvents
  // empties that.
  return id != 0 && startTimes.contains(id) && (completedBuffer.contains(id) || !completeTimes.contains(id));
}

std::int64_t WeeklyEventManager::GetRemainingTime(WeeklyEventType type) const {
  const WeeklyEventInfo* info = GetEventInfo(type);
  return info ? CalculateEndDateTime(*info) - Now() : 0;
}

// The manager's life.

bool WeeklyEventManager::CanInitialize() const {
  return BaseManager::CanInitialize() && dataManager->IsReady();
}

engine::Routine WeeklyEventManager::PreloadAssets() {
  ReadCollection(WeeklyEventCollectionPath, collection);
  co_await WaitForAssets();
}

engine::Routine WeeklyEventManager::InitializeManager() {
  LoadData();
  // Timers run in the main scene alone; an event whose window closes elsewhere is dealt with by
  // the next CheckEvents.
  engine::Scenes::Loaded().Subscribe(this, [this](engine::Scene& scene) {
    if (scene.Name() != SceneNames::Main) StopTimers();
  });
  SetManagerReady();
  co_return;
}

void WeeklyEventManager::LoadData() {
  const auto section = dataManager->GetData<NimbWeeklyEventsData>();
  if (!section) return;
  ReadTimes(section->StartTimes, startTimes);
  ReadTimes(section->CompleteTimes, completeTimes);
  completedBuffer = std::set<int>(section->CompletedBuffer.begin(), section->CompletedBuffer.end());
}

void WeeklyEventManager::SaveData(bool) {
  const auto section = dataManager->GetData<NimbWeeklyEventsData>();
  if (!section) return;
  section->StartTimes = WriteTimes(startTimes);
  section->CompleteTimes = WriteTimes(completeTimes);
  section->CompletedBuffer.assign(completedBuffer.begin(), completedBuffer.end());
  dataManager->SetData(section);
}

// Its changes are saved as they happen.
void WeeklyEventManager::OnPauseChanged(bool paused) {
  if (!IsReady() || engine::Scenes::Active().Name() != SceneNames::Main) return;
  paused ? StopTimers() : CheckEvents();
}

// The check.

void WeeklyEventManager::CheckEvents() {
  const std::int64_t now = Now();
  const int weekNumber = WeekNumber(now);
  // The loop below starts timers afresh, and an old one left running would end the same event a
  // second time.
  StopTimers();
  const int level = progress->GetLevel();

  // A copy, so that receivers of the signal can change completedBuffer without disturbing the
  // loop.
  const std::set<int> completed = completedBuffer;
  for (const int id : completed) {
    const WeeklyEventInfo* info = Find(id);
    if (!info) continue;
    signalBus->Fire(WeeklyEventCompletedSignal{info->eventType});
    QueueFinishPopup(info->eventType);
  }
  completedBuffer.clear();

  if (collection) {
    for (const WeeklyEventInfo& info : collection->weeklyEvents) {
      if (level < info.minLevel || !RunsInWeek(info, weekNumber)) {
        ClearPreviousEventTimes(info);
        continue;
      }
      const Window window = WindowOf(info, now);
      if (!(window.start <= now && now < window.end)) {
        ClearPreviousEventTimes(info);
        continue;
      }
      if (const auto done = completeTimes.find(info.id); done != completeTimes.end()) {
        // A completion of an earlier occurrence.
        if (done->second + week < window.end) {
          completeTimes.erase(done);
          StartTimer(info);
        }
      } else if (window.end - now > info.endDateMarginInSeconds) {
        StartTimer(info);
      }
    }
  }
  signalBus->Fire(WeeklyEventRefreshUISignal{});
  Save();
}

void WeeklyEventManager::ResetEvent(int id) {
  // With both times gone the event looks as if it had not started, so the check can start it anew
  // with its score at zero. Erasing here rather than through ClearPreviousEventTimes skips the
  // timeout log and the finish popup.
  startTimes.erase(id);
  completeTimes.erase(id);
  CheckEvents();
}

void WeeklyEventManager::StartTimer(const WeeklyEventInfo& info) {
  timers[info.id] = Run(EventTimer(info.id));
}

void WeeklyEventManager::StopTimers() {
  for (const auto& [id, timer] : timers) timer.Stop();
  timers.clear();
}

engine::Routine WeeklyEventManager::EventTimer(int id) {
  const WeeklyEventInfo* info = Find(id);
  if (!info) co_return;
  const WeeklyEventType type = info->eventType;
  const std::int64_t now = Now();
  const Window window = WindowOf(*info, now);

  // A start stored before this window opened is that of an earlier occurrence.
  const auto stored = startTimes.find(id);
  if (stored == startTimes.end() || stored->second < window.start) {
    // The time stored is now, not the window's opening. It is still no earlier than window.start,
    // so later timers in this window skip the reset and the start popup.
    startTimes[id] = now;
    // Zeroed before the signal, so its receivers do not meet the last occurrence's score.
    ResetCurrency(*info);
    signalBus->Fire(WeeklyEventStartedSignal{type});
    QueueStartPopup(type);
    Save();
  }

  co_await engine::Seconds(static_cast<double>(window.end - now));
  signalBus->Fire(WeeklyEventEndedSignal{type});
  if (const WeeklyEventInfo* ended = Find(id)) ClearPreviousEventTimes(*ended);
  Save();
  // The extra second puts the check past the window's end. CheckEvents stops the timers, this
  // routine's own among them, so the call has to come last.
  co_await engine::Seconds(1);
  CheckEvents();
}

void WeeklyEventManager::ClearPreviousEventTimes(const WeeklyEventInfo& info) {
  // erase tells whether a start was stored, so a repeated call queues nothing. A completed event
  // gets no popup here, since CheckEvents queues that one from completedBuffer; its completion
  // time must therefore be erased after this test.
  if (startTimes.erase(info.id) && !completeTimes.contains(info.id)) {
    switch (info.eventType) {
      case WeeklyEventType::DeliveryEvent:
        LogManager::LogAction(LogConstants::DELIVERY_EVENT_FINISH_TIMEOUT);
        break;
      case WeeklyEventType::OrangeEvent:
        LogManager::LogAction(LogConstants::ORANGE_EVENT_FINISH_TIMEOUT);
        break;
      default:
        break;
    }
    QueueFinishPopup(info.eventType);
  }
  completeTimes.erase(info.id);
}

void WeeklyEventManager::CompleteEvent(WeeklyEventType type) {
  if (!IsEventActive(type)) return;
  const int id = GetEventId(type);
  completeTimes[id] = Now();
  // Leaves it to the next CheckEvents to fire the completed signal and queue the finish popup.
  completedBuffer.insert(id);
  // Left running, the timer would report the completed event as ended when its window closes.
  if (const auto timer = timers.find(id); timer != timers.end()) {
    timer->second.Stop();
    timers.erase(timer);
  }
  Save();
  switch (type) {
    case WeeklyEventType::DeliveryEvent:
      LogManager::LogAction(LogConstants::DELIVERY_EVENT_COMPLETE_SUCCESS);
      break;
    case WeeklyEventType::OrangeEvent:
      LogManager::LogAction(LogConstants::ORANGE_EVENT_COMPLETE_SUCCESS);
      break;
    case WeeklyEventType::StreakEvent:
      LogManager::LogAction(LogConstants::STREAK_EVENT_FINISH_TIMEOUT);
      break;
    default:
      throw engine::Error("No weekly event of type {}", static_cast<int>(type));
  }
}

// Level ends.

void WeeklyEventManager::CommitLevelWin(bool hasGoals, int tryCount, int oranges) {
  // Cleared first, so a level that pays nothing does not leave the previous win's gain and tier to
  // be read.
  pending.clear();
  lastGain = lastTier = 0;
  lastTierRewards.clear();
  lastEvent = WeeklyEventType::None;
  if (!hasGoals) return void(isStreakStaked = false);

  // The result tells whether the event is active, not whether it paid, so a delivery event keeps
  // oranges from counting even when the win adds nothing to its score.
  const auto gain = [&](WeeklyEventType type, int amount, int firstReason) {
    const WeeklyEventInfo* info = GetEventInfo(type);
    if (!info || !IsEventActive(type)) return false;
    lastEvent = type;
    const int old = inventory->GetValue(info->scoreType);
    // The score stops at gold: 45 plus 10 with gold at 50 gives 50, and lastGain is 5 rather than
    // 10.
    const int now = std::min(old + amount, info->goldRewardAt);
    if (now > old) {
      lastGain = now - old;
      pending.push_back({ExchangeData::Of(info->scoreType, now - old), LogConstants::M3_LEVEL_SUCCESS});
    }
    CommitTier(*info, old, now, firstReason);
    return true;
  };
  const WeeklyEventInfo* delivery = GetEventInfo(WeeklyEventType::DeliveryEvent);
  const bool isDelivery = delivery && gain(WeeklyEventType::DeliveryEvent,
                                           tryCount == 1 ? delivery->firstTryReward : delivery->normalReward,
                                           LogConstants::DELIVERY_EVENT_FIRST_REWARD);
  if (!isDelivery && oranges > 0) {
    gain(WeeklyEventType::OrangeEvent, oranges, LogConstants::ORANGE_EVENT_FIRST_REWARD);
  }
  for (const Pending& grant : pending) exchange->CommitExchange(grant.exchange, grant.reason);

  // Reading the stake also clears it, so it pays once. StakeStreak took the whole streak away, so
  // the win gives it back plus one: a staked 3 returns as 4, a staked 0 as 1.
  if (std::exchange(isStreakStaked, false)) {
    const int streak = stakedStreak + 1;
    LogManager::LogAction(LogConstants::STREAK_EVENT_UP, streak);
    const ExchangeData up = ExchangeData::Of(ScoreType::Streak, streak);
    exchange->CommitExchange(up, LogConstants::M3_LEVEL_SUCCESS);
    exchange->SubmitExchange(up, LogConstants::M3_LEVEL_SUCCESS);
  }
}

// Only the lowest tier crossed pays; gold completes the event.
void WeeklyEventManager::CommitTier(const WeeklyEventInfo& info, int old, int now, int firstReason) {
  const std::pair<int, const std::string*> tiers[] = {{info.bronzeRewardAt, &info.bronzeRewardPackName},
                                                      {info.silverRewardAt, &info.silverRewardPackName},
                                                      {info.goldRewardAt, &info.goldRewardPackName}};
  for (int rank = 0; rank < 3; ++rank) {
    const auto [threshold, packName] = tiers[rank];
    // Landing on a threshold crosses it and starting there does not: with bronze at 10, going from
    // 8 to 10 pays, and from 10 to 14 does not, so the same tier is not paid again.
    if (!(old < threshold && threshold <= now)) continue;
    lastTier = rank + 1;
    // The reasons for bronze, silver and gold have to be consecutive numbers, beginning with
    // firstReason.
    const int reason = firstReason + rank;
    LogManager::LogAction(reason);
    if (const RewardPack* pack = packs->Get(*packName)) {
      lastTierRewards = pack->Rewards;
      for (const ExchangeData& reward : pack->Rewards) pending.push_back({reward, reason});
    }
    if (rank == 2) CompleteEvent(info.eventType);
    return;
  }
}

// The streak leaves the inventory up front, so a player who quits the level has already lost it,
// and a win puts it back. A streak of 0 is staked too, so that a win can make it 1, but needs no
// exchange.
void WeeklyEventManager::StakeStreak(bool isEligible) {
  isStreakStaked =
      isEligible && GetEventInfo(WeeklyEventType::StreakEvent) && IsEventActive(WeeklyEventType::StreakEvent);
  stakedStreak = isStreakStaked ? inventory->GetValue(ScoreType::Streak) : 0;
  if (stakedStreak > 0) {
    const ExchangeData stake = ExchangeData::Of(ScoreType::Streak, -stakedStreak);
    exchange->CommitExchange(stake, LogConstants::M3_LEVEL_ENTER_FIRST_MOVE);
    exchange->SubmitExchange(stake, LogConstants::M3_LEVEL_ENTER_FIRST_MOVE);
  }
}

// The inventory is not touched, as StakeStreak has already taken the streak. Clearing the stake
// makes a second call do nothing.
void WeeklyEventManager::LoseStreak() {
  if (std::exchange(isStreakStaked, false) && stakedStreak > 0)
    LogManager::LogAction(LogConstants::STREAK_EVENT_DOWN);
}

int WeeklyEventManager::StreakPack() const {
  if (!GetEventInfo(WeeklyEventType::StreakEvent) || !IsEventActive(WeeklyEventType::StreakEvent)) return 0;
  return std::clamp(inventory->GetValue(ScoreType::Streak), 0, 4);
}

int WeeklyEventManager::OrangeMergeReward(Match3::DropType powerUp, int earnedSoFar) const {
  using Match3::DropType;
  const engine::Inject<GameConfigurationManager> configuration;
  std::string_view key;
  switch (powerUp) {
    case DropType::Bomb:
      key = "OrangeEvent.Bomb.Reward";
      break;
    case DropType::FireworkHorizontal:
    case DropType::FireworkVertical:
      key = "OrangeEvent.Firework.Reward";
      break;
    case DropType::Rainbow:
      key = "OrangeEvent.Rainbow.Reward";
      break;
    case DropType::Plane:
      key = "OrangeEvent.Plane.Reward";
      break;
    default:
      return 0;
  }
  const int limit = configuration->GetIntConfiguration("OrangeEvent.OrangeLimit", 50);
  // The reward is cut to what the limit leaves: with a limit of 50 and 49 earned, a reward of 3
  // becomes 1. With 60 earned the difference is negative, and max lifts the upper bound to 0, as
  // clamp needs it no lower than the lower one.
  return std::clamp(configuration->GetIntConfiguration(key, 1), 0, std::max(0, limit - earnedSoFar));
}

void WeeklyEventManager::SubmitLevelRewards() {
  // Emptied before submitting, so a second call has nothing to send. CommitLevelWin clears pending
  // too, so this has to run before the next win is committed.
  const std::vector<Pending> granted = std::exchange(pending, {});
  for (const Pending& grant : granted) exchange->SubmitExchange(grant.exchange, grant.reason);
}

void WeeklyEventManager::ResetCurrency(const WeeklyEventInfo& info) {
  switch (info.eventType) {
    case WeeklyEventType::DeliveryEvent:
      ZeroScore(info.scoreType, LogConstants::DELIVERY_EVENT_RESET);
      break;
    case WeeklyEventType::OrangeEvent:
      ZeroScore(info.scoreType, LogConstants::ORANGE_EVENT_RESET);
      break;
    default:
      ZeroScore(info.scoreType, -1);
      break;
  }
  ResetExtraCurrencies(info);
}

// The streak also forgets how much of it the player has seen.
void WeeklyEventManager::ResetExtraCurrencies(const WeeklyEventInfo& info) {
  if (info.eventType == WeeklyEventType::StreakEvent) ZeroScore(ScoreType::StreakSeen, 0);
}

void WeeklyEventManager::ZeroScore(ScoreType score, int reason) {
  const int amount = inventory->GetValue(score);
  if (amount == 0) return;
  // The score is taken back as an exchange of its negative, so a score of 30 is cancelled by -30
  // under the given reason.
  const ExchangeData back = ExchangeData::Of(score, -amount);
  exchange->CommitExchange(back, reason);
  exchange->SubmitExchange(back, reason);
}

void WeeklyEventManager::QueueStartPopup(WeeklyEventType type) {
  switch (type) {
    case WeeklyEventType::DeliveryEvent:
      LogManager::LogAction(LogConstants::DELIVERY_EVENT_ACTIVATED);
      return popups->Queue<DeliveryEventPopup>(deliveryEventOrder);
    case WeeklyEventType::OrangeEvent:
      LogManager::LogAction(LogConstants::ORANGE_EVENT_ACTIVATED);
      return popups->Queue<OrangeEventPopup>(orangeEventOrder);
    case WeeklyEventType::StreakEvent:
      LogManager::LogAction(LogConstants::STREAK_EVENT_ACTIVATED);
      return popups->Queue<StreakEventPopup>(streakEventOrder);
    default:
      break;
  }
}

void WeeklyEventManager::QueueFinishPopup(WeeklyEventType type) {
  switch (type) {
    case WeeklyEventType::DeliveryEvent:
      return popups->Queue<DeliveryEventFinishPopup>(deliveryEventFinishOrder);
    case WeeklyEventType::OrangeEvent:
      return popups->Queue<OrangeEventFinishPopup>(orangeEventFinishOrder);
    // The streak event has no finish popup, but without a case of its own it would reach the
    // default and throw.
    case WeeklyEventType::StreakEvent:
      return;
    default:
      throw engine::Error("No weekly event of type {}", static_cast<int>(type));
  }
}

}  // namespace quimbrell
