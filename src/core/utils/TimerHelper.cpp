/*
 * Keeps named stopwatches in one set of tables that all the static methods share. StartTimer notes
 * a start, EndTimer turns it into elapsed seconds and a finish count, and GetTimesAsExtra gathers
 * the results as JSON. Phases have tables of their own, under the key and sub-key joined by a dot.
 * Nothing here locks, so the calls belong on one thread.
 */
#include "core/utils/TimerHelper.h"

#include "engine/base/Text.h"
#include "engine/base/Time.h"

namespace quimbrell {
namespace {

struct Tables {
  using Times = std::map<std::string, float>;

  Times StartTimerDict;
  Times ElapsedTimeDict;
  std::map<std::string, int> FinishCountDict;
  Times SubStartTimerDict;
  Times SubElapsedTimeDict;
  Times TimeStampDict;
};

Tables tables;

float Now() { return static_cast<float>(engine::Time::Realtime()); }

engine::Json DetailsOf(const std::string& key) {
  // The dot keeps the key "Load" from taking in the phases of "Loader".
  const std::string prefix = key + '.';
  engine::Json details = engine::Json::object();
  float total = 0;
  for (const auto& [name, seconds] : tables.SubElapsedTimeDict) {
    if (!name.starts_with(prefix)) continue;
    details[engine::ReplaceAll(name, prefix, "")] = seconds;
    total += seconds;
  }
  // An empty object tells GetTimesAsExtra to leave out the details of this key.
  if (details.empty()) return details;

  details["_Total"] = total;
  details["_FinishCount"] = static_cast<float>(tables.FinishCountDict[key]);
  return details;
}

}  // namespace

void TimerHelper::StartTimer(const std::string& key, const std::string& subKey) {
  const float now = Now();
  // try_emplace keeps an earlier start, so beginning a second phase does not move the start of the
  // key.
  tables.StartTimerDict.try_emplace(key, now);
  if (!subKey.empty()) tables.SubStartTimerDict.try_emplace(key + '.' + subKey, now);
}

void TimerHelper::EndTimer(const std::string& key, const std::string& subKey) {
  const float now = Now();
  if (const auto running = tables.StartTimerDict.find(key); running != tables.StartTimerDict.end()) {
    const float elapsed = now - running->second;
    if (subKey.empty()) {
      // Separate runs of a key add up: 3 seconds and later 2 give 5. Removing the start lets the
      // next StartTimer begin a new run.
      tables.ElapsedTimeDict[key] += elapsed;
      tables.StartTimerDict.erase(running);
    } else {
      // The key runs on after a phase, so its time is replaced and not added to: phases that end 2
      // and 5 seconds after the start leave 5, not 7.
      tables.ElapsedTimeDict[key] = elapsed;
    }
    ++tables.FinishCountDict[key];
  }
  if (subKey.empty()) return;

  // Takes the start out of its table, or gives an empty handle when the phase was never started,
  // in which case nothing is added. This works even if the key itself is not running.
  if (const auto phase = tables.SubStartTimerDict.extract(key + '.' + subKey)) {
    tables.SubElapsedTimeDict[phase.key()] += now - phase.mapped();
  }
}

void TimerHelper::MarkTime(const std::string& mark) { tables.TimeStampDict[mark] = Now(); }

float TimerHelper::GetElapsedTime(const std::string& key) {
  const auto found = tables.ElapsedTimeDict.find(key);
  return found == tables.ElapsedTimeDict.end() ? -1 : found->second;
}

float TimerHelper::GetFinishedTimerInfo(const std::string& key, bool clear) {
  if (key.empty()) return 0;
  const float elapsed = std::max(GetElapsedTime(key), 0.f);
  // Drops only the total. The finish count and the phases stay until Clear.
  if (clear) tables.ElapsedTimeDict.erase(key);
  return elapsed;
}

engine::Json TimerHelper::GetTimesAsExtra(const std::vector<std::string>& prefixes) {
  engine::Json extra = tables.ElapsedTimeDict;
  for (const std::string& prefix : prefixes) {
    engine::Json details = DetailsOf(prefix);
    if (!details.empty()) extra[prefix + "_Details"] = std::move(details);
  }
  if (!tables.TimeStampDict.empty()) extra["markedTimes"] = tables.TimeStampDict;
  return extra;
}

// Running timers are forgotten too, so ending one afterwards records nothing.
void TimerHelper::Clear() { tables = {}; }

}  // namespace quimbrell
