/*
 * Holds the cutscene records, whose command parameters stay as text and are parsed each time a
 * typed getter asks for them. The getters find the text through GetParam and convert it with
 * Parse, and both report trouble through Fail. After loading, the collection builds an index by
 * name beside its list, and the manager supplies an empty collection when none was loaded. The
 * authoring form at the end keeps its own parameters apart until UpdateData merges them.
 */
#include "story/cutscenes/CutsceneData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/logs/LogManager.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "tools/cutscenes/CutsceneDataUpdater.h"

namespace quimbrell {

ENGINE_RECORDS_ASSET(CutsceneDataCollection);

namespace {

// Names the command, its id and the key, so the record can be found from the message. For a
// command Wait with id 7 and no "time", it reads: Wait (7): parameter "time" is missing.
[[noreturn]] void Fail(const CutsceneCommandData& command, const std::string& key, std::string_view what) {
  throw engine::Error("{} ({}): parameter \"{}\" {}", command.commandName, command.id, key, what);
}

template <class T>
T Parse(const CutsceneCommandData& command, const std::string& key, const std::string& value) {
  // bool is an integral type too, so it has to branch off before the number parsing and its choice
  // of message.
  if constexpr (std::is_same_v<T, bool>) {
    if (const auto parsed = engine::ParseBool(value)) return *parsed;
    Fail(command, key, "is not True or False");
  } else {
    // Decimal integers only: "1.5" is not an integer, "0x10" is not decimal. Nor are "inf" and "nan" numbers:
    // a wait or a tween of either would never end, and the story would stand behind it.
    if (const auto parsed = engine::ParseNumber<T>(value); parsed && std::isfinite(*parsed)) return *parsed;
    Fail(command, key, std::is_integral_v<T> ? "is not a whole number" : "is not a number");
  }
}

}  // namespace

CutsceneCommandData CutsceneCommandData::CopyOf(const CutsceneCommandData& other) {
  CutsceneCommandData copy;
  copy.id = -1;
  copy.commandName = other.commandName;
  copy.parameters = other.parameters;
  return copy;
}

void CutsceneCommandData::Fields(engine::Archive& a) {
  a("id", id);
  a("commandName", commandName);
  a("requirements", requirements);
  a("parameters", parameters);
}

bool CutsceneCommandData::HasParam(const std::string& key) const { return parameters.contains(key); }

// The reference points into parameters, so it must not be used after RemoveParam has erased that
// key.
const std::string& CutsceneCommandData::GetParam(const std::string& key) const {
  const auto found = parameters.find(key);
  if (found == parameters.end()) Fail(*this, key, "is missing");
  return found->second;
}

int CutsceneCommandData::GetIntParam(const std::string& key) const {
  return Parse<int>(*this, key, GetParam(key));
}

float CutsceneCommandData::GetFloatParam(const std::string& key) const {
  return Parse<float>(*this, key, GetParam(key));
}

bool CutsceneCommandData::GetBoolParam(const std::string& key) const {
  return Parse<bool>(*this, key, GetParam(key));
}

std::string CutsceneCommandData::GetOptionalParam(const std::string& key,
                                                  const std::string& defaultValue) const {
  // Returned by value, since the default may be a temporary that is gone once the caller's
  // statement ends.
  return HasParam(key) ? GetParam(key) : defaultValue;
}

int CutsceneCommandData::GetOptionalIntParam(const std::string& key, int defaultValue) const {
  return HasParam(key) ? GetIntParam(key) : defaultValue;
}

float CutsceneCommandData::GetOptionalFloatParam(const std::string& key, float defaultValue) const {
  return HasParam(key) ? GetFloatParam(key) : defaultValue;
}

bool CutsceneCommandData::GetOptionalBoolParam(const std::string& key, bool defaultValue) const {
  return HasParam(key) ? GetBoolParam(key) : defaultValue;
}

void CutsceneCommandData::AddParam(const std::string& key, const std::string& value) {
  // try_emplace leaves an existing value untouched, so the record is unchanged when this throws.
  if (!parameters.try_emplace(key, value).second) Fail(*this, key, "is there already");
}

void CutsceneCommandData::RemoveParam(const std::string& key) { parameters.erase(key); }

std::string CutsceneCommandData::ToString() const {
  std::string text = "(" + std::to_string(id) + ") " + commandName + " : ";
  for (const auto& [key, value] : parameters) {
    std::string plain = value;
    // Line breaks are taken out of a copy, which keeps the command on one line of text while the
    // stored value keeps its breaks.
    std::erase_if(plain, [](char c) { return c == '\n' || c == '\r'; });
    text += " k:" + key + " v:" + plain;
  }
  return text;
}

void CutsceneData::Fields(engine::Archive& a) {
  a("id", id);
  a("name", name);
  a("owner", owner);
  a("type", type);
  a("episode", episode);
  a("items", items);
  a("task", task);
  a("comment", comment);
  a("note", note);
  a("status", status);
  a("data", data);
}

bool CutsceneData::IsUsesRequirements() const {
  return std::ranges::any_of(data, [](const auto& command) { return !command->requirements.empty(); });
}

bool CutsceneData::HasDuplicateIds() const {
  std::set<int> seen;
  return std::ranges::any_of(data, [&](const auto& command) { return !seen.insert(command->id).second; });
}

// Repeatedly removes the commands whose requirements are all satisfied, and fails when a whole
// pass removes none. Take 1 requiring 2, 2 requiring nothing and 3 requiring 9. The first pass
// goes from the back: 3 stays, 2 is removed, then 1 is removed because 2 is now satisfied. The
// second pass can't remove 3, so the result is true. Without command 3 the list empties and the
// result is false.
bool CutsceneData::HasInvalidRequirements() const {
  std::vector<const CutsceneCommandData*> left;
  for (const auto& command : data) left.push_back(command.get());
  std::set<int> satisfied;
  while (!left.empty()) {
    bool removed = false;
    // Walking backwards means an erase shifts only entries already visited. The test compares
    // before it decrements, so the unsigned index never wraps inside the body.
    for (auto i = left.size(); i-- > 0;) {
      const auto& required = left[i]->requirements;
      if (std::ranges::all_of(required, [&](int id) { return satisfied.contains(id); })) {
        satisfied.insert(left[i]->id);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
    if (!removed) return true;
  }
  return false;
}

void CutsceneDataCollection::Fields(engine::Archive& a) { a("Cutscenes", Cutscenes); }

void CutsceneDataCollection::OnAfterDeserialize() {
  // Cleared first so that a rebuild drops names that have left the list. A record that loses its
  // name to an earlier one stays in Cutscenes and can still be found by id.
  byName.clear();
  for (const auto& cutscene : Cutscenes) {
    if (!byName.try_emplace(cutscene->name, cutscene).second) {
      LogManager::sendLogErrorEvent("Cutscene --> Same Key -->" + cutscene->name);
    }
  }
}

std::shared_ptr<const CutsceneData> CutsceneDataCollection::GetCutsceneDataByName(
    const std::string& cutsceneName) const {
  // Searches the index, not the list, so a change to Cutscenes shows here only after
  // OnAfterDeserialize has run again.
  const auto found = byName.find(cutsceneName);
  return found == byName.end() ? nullptr : found->second;
}

std::shared_ptr<const CutsceneData> CutsceneDataCollection::GetCutsceneDataById(int id) const {
  // Scans the list itself, so it needs no rebuild; of two records with one id, the first is
  // returned.
  const auto found =
      std::ranges::find_if(Cutscenes, [id](const auto& cutscene) { return cutscene->id == id; });
  return found == Cutscenes.end() ? nullptr : *found;
}

void CutsceneDataCollection::SendToUpdater() {
  engine::Log::Info("Start");
  // Constructing the updater starts the migration; no method is called on it afterwards.
  CutsceneDataUpdater updater(*this);
  engine::Log::Info("Done");
}

engine::Routine CutsceneDataManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
  // With an empty collection in place of a missing one, lookups return null records and callers
  // need not test the collection itself.
  if (!collection) collection = std::make_shared<CutsceneDataCollection>();
}

engine::Routine CutsceneDataManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

const std::string& TaskCommandData::AddParam(const std::string& key, const std::string& value) {
  // The map is created by the first parameter, so until then GetParam returns null and UpdateData
  // has nothing to merge.
  if (!paramDict) paramDict.emplace();
  return (*paramDict)[key] = value;
}

const std::string* TaskCommandData::GetParam(const std::string& key) const {
  if (!paramDict) return nullptr;
  const auto found = paramDict->find(key);
  return found == paramDict->end() ? nullptr : &found->second;
}

void TaskCommandData::UpdateData() {
  // Set before the merge so that the error below names the right command.
  commandName = commandType;
  if (!paramDict) return;
  for (const auto& [key, value] : *paramDict) {
    // paramDict is not emptied, so a second call finds the keys it merged before and throws. A
    // clash partway through leaves the earlier keys merged: with a and b to add and b already
    // present, a stays in parameters.
    if (!parameters.emplace(key, value).second) {
      throw engine::Error("{}: parameter \"{}\" is there already", commandName, key);
    }
  }
}

std::string TaskCommandData::ToString() const {
  std::string text = commandType + " : ";
  if (paramDict) {
    for (const auto& [key, value] : *paramDict) text += " k:" + key + " v:" + value;
  }
  return text;
}

void CutsceneProgressInfo::AddCompletedCutscene(int cutsceneId) {
  // Checking first keeps each id once, in the order of first completion.
  if (!IsCutsceneCompleted(cutsceneId)) completedCutsceneList.push_back(cutsceneId);
}

bool CutsceneProgressInfo::IsCutsceneCompleted(int cutsceneId) const {
  return std::ranges::find(completedCutsceneList, cutsceneId) != completedCutsceneList.end();
}

}  // namespace quimbrell
