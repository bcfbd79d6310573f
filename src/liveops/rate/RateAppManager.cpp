/*
 * Runs a saved two-mode state machine: trigger mode collects points until a question is due, and
 * cooldown mode collects its own until points or time end it. Actions enter through
 * TraceTriggerAction(), which may lead on to RequestTrigger(); the answers come back as callbacks
 * that start a cooldown or finish the prompt for good. Progress lives in _data, which is loaded
 * once and then saved as a whole.
 */
#include "liveops/rate/RateAppManager.h"

#include "backend/sdk/NimbManager.h"
#include "data/logs/LogManager.h"
#include "data/store/JsonSupport.h"
#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(RateAppManager);

namespace {

// Totals are left at zero, so each mode counts afresh; if a type occurs twice, the later entry
// wins.
void AddCopies(std::map<std::string, RateTriggerAction>& into,
               const std::vector<RateTriggerAction>& actions) {
  into.clear();
  for (const RateTriggerAction& action : actions)
    into[action.type] = {.type = action.type, .value = action.value, .minReq = action.minReq};
}

bool AllMinimumsReached(const std::map<std::string, RateTriggerAction>& actions) {
  return std::ranges::all_of(actions,
                             [](const auto& entry) { return entry.second.total >= entry.second.minReq; });
}

}  // namespace

void RateTriggerAction::Fields(engine::Archive& a) {
  a("type", type);
  a("value", value);
  a("minReq", minReq);
  a("total", total);
}

void RateAppData::Fields(engine::Archive& a) {
  a("isInitialized", isInitialized);
  a("isRateAccepted", isRateAccepted);
  a("isActivatedOnce", isActivatedOnce);
  a("triggerDict", triggerDict);
  a("triggerPointReq", triggerPointReq);
  a("triggerPointTotal", triggerPointTotal);
  a("tasktriggerPointTotal", tasktriggerPointTotal);
  a("cooldownDict", cooldownDict);
  a("cooldownIndex", cooldownIndex);
  a("cooldownPointReq", cooldownPointReq);
  a("cooldownPointTotal", cooldownPointTotal);
  a("cooldownTime", cooldownTime);
  a("cooldownTimeEnd", cooldownTimeEnd);
  a("isInCooldown", isInCooldown);
}

std::string RateAppManager::DataPath() const {
  return "XML/RateApp_" + nimbManager->GetNimbAppUID() + ".json";
}

// The file name needs the backend id, and the first targets need the handler's loaded thresholds.
bool RateAppManager::CanInitialize() const {
  return BaseManager::CanInitialize() && nimbManager->IsReady() && _rateAppHandler->IsReady();
}

engine::Routine RateAppManager::InitializeManager() {
  // A file that is missing or cannot be read starts anew.
  _data = JsonSupport::LoadFromPersistent<RateAppData>(DataPath(), true, RateAppData{});
  if (!_data.isInitialized) {
    EnterTriggerMode(_rateAppHandler->GetTriggerParameters(_data.cooldownIndex));
    _data.isInitialized = true;
  }
  // Needs isInitialized set, as it does nothing while IsEnabled() is false; a cooldown that ran
  // out while the game was closed ends here.
  ProcessTriggers();
  // Comes before the save, because SaveData() writes nothing until the manager is ready.
  SetManagerReady();
  SaveData(true);
  co_return;
}

void RateAppManager::SaveData(bool) {
  if (!IsReady()) return;
  JsonSupport::Save(DataPath(), _data);
}

void RateAppManager::EnterTriggerMode(const RateAppTriggerData& data) {
  AddCopies(_data.triggerDict, data.actionList);
  _data.triggerPointReq = data.totalPointReq;
  _data.triggerPointTotal = 0;
  _data.isInCooldown = false;
}

void RateAppManager::EnterCooldownMode(const RateAppCooldownData& data) {
  // A forced question that is declined only starts the task's count again.
  if (_isForced) {
    _data.tasktriggerPointTotal = 0;
    _isForced = false;
    return;
  }
  AddCopies(_data.cooldownDict, data.actionList);
  _data.cooldownPointReq = data.totalPointReq;
  _data.cooldownPointTotal = 0;
  _data.cooldownTime = data.cooldownTime;
  // Example: 10800 seconds begun at server time 1000000 end at 1010800.
  _data.cooldownTimeEnd = data.cooldownTime + _rateAppHandler->GetServerTimeInSec();
  _data.isInCooldown = true;
  // Raised after the caller fetched this cooldown's parameters, so the first cooldown uses index 0
  // and the next trigger target index 1.
  ++_data.cooldownIndex;
}

void RateAppManager::TraceTriggerAction(const std::string& type, bool triggerPopup) {
  if (!IsActiveAndEnabled()) return;
  // Must precede the choice of dictionary, so that an action after an expired cooldown counts
  // towards the new target.
  ProcessTriggers();
  auto& actions = _data.isInCooldown ? _data.cooldownDict : _data.triggerDict;
  int& points = _data.isInCooldown ? _data.cooldownPointTotal : _data.triggerPointTotal;
  if (const auto traced = actions.find(type); traced != actions.end()) {
    traced->second.total += traced->second.value;
    points += traced->second.value;
    // The task's count grows in either mode, by the value in triggerDict, which a cooldown leaves
    // filled.
    if (const auto trigger = _data.triggerDict.find(type); trigger != _data.triggerDict.end())
      _data.tasktriggerPointTotal += trigger->second.value;
  }
  SaveData(true);
  if (triggerPopup) RequestTrigger(false);
}

void RateAppManager::ProcessTriggers() {
  if (IsActiveAndEnabled() && _data.isInCooldown && IsCooldownReady())
    EnterTriggerMode(_rateAppHandler->GetTriggerParameters(_data.cooldownIndex));
}

// Time alone ends a cooldown; points can end it sooner, but only with every minimum met. With 9
// points needed and 10800 seconds set, a ninth point after an hour is enough.
bool RateAppManager::IsCooldownReady() const {
  const bool isTimeOver = _rateAppHandler->GetServerTimeInSec() >= _data.cooldownTimeEnd;
  if (!AllMinimumsReached(_data.cooldownDict)) return isTimeOver;
  return _data.cooldownPointTotal >= _data.cooldownPointReq || isTimeOver;
}

bool RateAppManager::IsTriggerReady() {
  ProcessTriggers();
  if (_data.isInCooldown || !AllMinimumsReached(_data.triggerDict)) return false;
  return _data.triggerPointTotal >= _data.triggerPointReq;
}

bool RateAppManager::IsTaskTriggerReady() const {
  return _data.tasktriggerPointTotal >= _rateAppHandler->GetTaskTriggerParameters();
}

bool RateAppManager::RequestTrigger(bool isForce) {
  // A forced request skips the enabled, mode and point checks; the flag lasts until an answer is
  // handled.
  if (isForce) {
    _isForced = true;
  } else if (!IsActiveAndEnabled() || !IsTriggerReady()) {
    return false;
  }
  // Shared by a no to either question. It may run later from a popup, so this manager must outlive
  // that popup.
  const auto declined = [this] {
    EnterCooldownMode(_rateAppHandler->GetCooldownParameters(_data.cooldownIndex));
    SaveData(true);
  };
  _rateAppHandler->ShowLikeConfirmationPopup(
      [this, declined] {
        _rateAppHandler->ShowRateConfirmationPopup([this] { OnRateAccepted(); }, declined);
      },
      declined);
  _data.isActivatedOnce = true;
  SaveData(true);
  return true;
}

void RateAppManager::OnRateAccepted() {
  _isForced = false;
  _data.triggerDict.clear();
  _data.triggerPointTotal = _data.triggerPointReq = _data.tasktriggerPointTotal = 0;
  _data.cooldownDict.clear();
  _data.cooldownPointReq = _data.cooldownPointTotal = _data.cooldownTime = _data.cooldownTimeEnd = 0;
  _data.isRateAccepted = true;
  // Saved before the store opens, so the acceptance is kept if the player does not come back.
  SaveData(true);
  _rateAppHandler->RedirectToStorePage();
}

void RateAppManager::UpdateTotalPoint(int point) {
  if (point == _data.triggerPointTotal) return;
  LogManager::sendLogEvent(fmt::format("TotalPoint Updated :: Old:{} New:{}", _data.triggerPointTotal, point),
                           LogPriority::HIGH);
  _data.triggerPointTotal = point;
}

}  // namespace quimbrell
