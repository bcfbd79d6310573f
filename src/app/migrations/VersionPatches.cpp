/*
 * Rewrites parts of an older save in place, through the sections that VersionUpdater hands out.
 * Each UpdateRoutine finishes its work without suspending and calls onSuccess only when no step
 * threw; a std::exception is logged and leaves onSuccess uncalled. The small tables link finished
 * quests to areas and episodes, and two of the patches derive unlocked areas or the place in the
 * story from them.
 */
#include "app/migrations/VersionPatches.h"

#include "data/logs/LogManager.h"
#include "data/sections/LiveSections.h"
#include "data/sections/PlayerSections.h"
#include "data/sections/ProgressSections.h"
#include "data/store/JsonSupport.h"
#include "data/versioning/VersionUpdater.h"
#include "engine/storage/Preferences.h"

namespace quimbrell {
namespace {

struct Milestone {
  const char* questId;
  int number;  // of an area or an episode
};

// An area may be listed with two quests, and either one is enough to unlock it.
constexpr Milestone criticalQuests[] = {{"29", 1}, {"40", 1}, {"41", 2}, {"73", 2}, {"80", 3}, {"155", 3}};
// The rows follow the order of the story, not of the quest ids: 181 closes area 5, after 240
// closes area 4. FirstUnfinished depends on this order.
constexpr Milestone lastQuestOfArea[] = {{"40", 1}, {"73", 2}, {"155", 3}, {"240", 4}, {"181", 5}};
constexpr Milestone lastQuestOfEpisode[] = {
    {"40", 1},  {"51", 2},   {"62", 3},   {"73", 4},   {"103", 5},  {"121", 6},  {"137", 7},  {"155", 8},
    {"180", 9}, {"206", 10}, {"222", 11}, {"240", 12}, {"271", 13}, {"306", 14}, {"303", 15}, {"181", 16}};

// An entry of the file in which unfinished orders were kept before they had a section.
struct OldOrder {
  void Fields(engine::Archive& a) {
    a("status", status);
    a("orderId", orderId);
  }

  int status = 0;
  int orderId = 0;
};

// Turns a step's exception into a logged false, so that the caller can go on with its next step.
bool Attempt(std::string_view name, const engine::Action<>& step,
             LogManager::Place place = LogManager::Place::current()) {
  try {
    step();
  } catch (const std::exception& error) {
    LogManager::sendLogErrorEvent(fmt::format("VersionUpdater.{}: {}", name, error.what()), LogPriority::HIGH,
                                  {}, {}, {}, 0, place);
    return false;
  }
  LogManager::sendLogEvent(fmt::format("VersionUpdater.{} success", name), LogPriority::LOW, {}, {}, {},
                           place);
  return true;
}

// 0 when all are finished.
int FirstUnfinished(std::span<const Milestone> milestones, const NimbQuestsData& quests) {
  // The first gap decides: with 40 and 73 finished but not 155, the areas give 3; without 40 they
  // give 1, whatever else is finished.
  for (const Milestone& milestone : milestones) {
    if (!quests.CompletedQuests.contains(milestone.questId)) return milestone.number;
  }
  return 0;
}

std::string NewFormOf(std::string deviceId) {
  // For example, "aB/c+d==" becomes "aBcd". An id already in the new form comes back unchanged,
  // which ConvertDeviceIds uses as its test.
  std::erase_if(deviceId, [](char c) { return c == '/' || c == '+' || c == '='; });
  return deviceId;
}

}  // namespace

engine::Routine VersionPatch_1_2_0::UpdateRoutine(engine::Action<> onSuccess) {
  const bool hasUnlocked = Attempt("VersionPatch_1_2_0_UnlockArea", [this] { UnlockAreas(); });
  const bool hasMoved = Attempt("VersionPatch_1_2_0_Payment", [this] { MovePayments(); });
  // Both steps have run by now, so a failure to unlock areas does not hold back the payments, but
  // success needs both.
  if (hasUnlocked && hasMoved) onSuccess();
  co_return;
}

void VersionPatch_1_2_0::UnlockAreas() {
  const auto quests = updater->GetData<NimbQuestsData>();
  std::vector<int>& areas = updater->GetData<NimbUnlockData>()->Area;
  for (const auto& [questId, area] : criticalQuests) {
    // The count keeps an area from being added twice, as when quests 29 and 40 are both finished.
    if (quests->CompletedQuests.contains(questId) && std::ranges::count(areas, area) == 0)
      areas.push_back(area);
  }
}

void VersionPatch_1_2_0::MovePayments() {
  const auto payment = updater->GetData<NimbPaymentData>();
  payment->TotalPayment = updater->GetData<NimbCommonData>()->TotalPayment;
  const auto orders = JsonSupport::LoadFromPersistent<engine::OrderedMap<int, OldOrder>>("XML/waitingOrders");
  for (const auto& [id, order] : orders) {
    const std::string key = std::to_string(id);
    // An order that is already waiting ends the step instead of being overwritten.
    if (payment->PaymentWaitingOrders.contains(key))
      throw engine::Error("The order {} is waiting already", id);
    payment->PaymentWaitingOrders[key] = {.OrderId = order.orderId, .OrderStatus = order.status};
  }
  // Any earlier payment is taken as one purchase of the starter package.
  if (payment->TotalPayment > 0) payment->PackageBuyCounts["starter"] = 1;
}

engine::Routine VersionPatch_1_11_15::UpdateRoutine(engine::Action<> onSuccess) {
  const auto lockArea = [this] {
    std::vector<int>& areas = updater->GetData<NimbUnlockData>()->Area;
    // A save without area 58 needs no change and counts as a success.
    if (const auto found = std::ranges::find(areas, 58); found != areas.end()) areas.erase(found);
  };
  if (Attempt("VersionPatch_1_11_15", lockArea)) onSuccess();
  co_return;
}

engine::Routine VersionPatch_1_22_4::UpdateRoutine(engine::Action<> onSuccess) {
  const auto findPlaceInStory = [this] {
    const auto quests = updater->GetData<NimbQuestsData>();
    const auto story = updater->GetData<NimbEpisodicQuestsData>();
    // With only quests 40 and 51 finished, the active area is 2 and the active episode 3.
    story->ActiveAreaNo = FirstUnfinished(lastQuestOfArea, *quests);
    story->ActiveEpisodeNo = FirstUnfinished(lastQuestOfEpisode, *quests);
  };
  if (Attempt("VersionPatch_1_22_4", findPlaceInStory)) onSuccess();
  co_return;
}

engine::Routine VersionPatch_1_25_3::UpdateRoutine(engine::Action<> onSuccess) {
  try {
    ConvertDeviceIds();
  } catch (const std::exception& error) {
    LogManager::sendLogErrorEvent("VersionUpdater.VersionPatch_1_25_3 got exception.", LogPriority::HIGH, {},
                                  {}, ExceptionLogExtension::GetExtra(error));
    co_return;
  }
  LogManager::sendLogEvent("VersionUpdater.VersionPatch_1_25_3 success");
  // Called outside the try block, so an exception from the callback is not logged as a failure of
  // the patch.
  onSuccess();
}

void VersionPatch_1_25_3::ConvertDeviceIds() {
  const auto common = updater->GetData<NimbCommonData>();
  // The loop runs over a copy, because its body inserts into and erases from the original map.
  for (const auto history = common->UpdateHistory; const auto& [deviceId, lastStart] : history) {
    // Without this test, an id that needs no change would be written and then erased under the
    // same key.
    if (NewFormOf(deviceId) == deviceId) continue;
    common->UpdateHistory[NewFormOf(deviceId)] = lastStart;
    common->UpdateHistory.erase(deviceId);
  }
  common->LastDevice = NewFormOf(common->LastDevice);

  constexpr std::string_view identityKey = "DeviceUniqueIdentifier";
  const std::string identity = engine::Preferences::GetString(identityKey);
  if (NewFormOf(identity) == identity) return;
  // The identity gets the same conversion as the history and LastDevice, so that ids which matched
  // before still match.
  engine::Preferences::SetString(identityKey, NewFormOf(identity));
  engine::Preferences::Save();
}

}  // namespace quimbrell
