#include "social/inbox/InboxLifeManager.h"

#include "backend/sdk/Timestamp.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "tools/CheatManager.h"

namespace quimbrell {
namespace {

using engine::Preferences;

// The stored form of a time: 100-nanosecond ticks since 1 January of year 1, marked as universal time in
// the top bits.
constexpr std::int64_t SecondsBeforeUnix = 62135596800;
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::uint64_t UniversalKind = std::uint64_t{1} << 62;
constexpr std::uint64_t KindMask = std::uint64_t{3} << 62;

std::string Pack(std::int64_t unixSeconds) {
  return std::to_string(static_cast<std::uint64_t>((unixSeconds + SecondsBeforeUnix) * TicksPerSecond) |
                        UniversalKind);
}

std::optional<std::int64_t> Unpack(const std::string& text) {
  std::uint64_t packed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<std::int64_t>(packed & ~KindMask) / TicksPerSecond - SecondsBeforeUnix;
}

}  // namespace

ENGINE_COMPONENT(InboxLifeManager);

engine::Routine InboxLifeManager::InitializeManager() {
  _interval = 172800;
  if (Preferences::HasKey(NPCInboxLifeCount)) _remainingLifeCount = Preferences::GetInt(NPCInboxLifeCount);
  if (Preferences::HasKey(NPCInboxLifeRecieved))
    _messsageRecieved = Preferences::GetInt(NPCInboxLifeRecieved) == 1;
  if (cheatManager->CanCheat() && Preferences::GetInt(NPCInboxLifeCheat) == 1) {
    _interval = Preferences::GetInt(NPCInboxLifeCheatInterval);
  }
  co_await engine::Until([this] { return dataManager->IsReady(); });
  ReadSave();
  SetManagerReady();
}

// The preferences may lack the save's last change, as after a kill between the two writes: then they would
// offer again the lives that the save has paid. A save from before the gift was kept in it leaves them as
// they are.
void InboxLifeManager::ReadSave() {
  const auto appInfo = dataManager->GetData<NimbAppInfoData>();
  if (!appInfo || !appInfo->NPCInboxLifeCount) return;
  _remainingLifeCount = *appInfo->NPCInboxLifeCount;
  Preferences::SetInt(NPCInboxLifeCount, _remainingLifeCount);
  if (appInfo->NPCInboxLifeBeginTime) {
    Preferences::SetString(NPCInboxLifeBeginTime, Pack(*appInfo->NPCInboxLifeBeginTime));
  } else {
    Preferences::DeleteKey(NPCInboxLifeBeginTime);
  }
}

// Goes with the next save, which the lives taken in the same frame ask for: the two reach the disk together.
void InboxLifeManager::KeepInSave() {
  if (!dataManager->IsReady()) return;
  const auto appInfo = dataManager->GetData<NimbAppInfoData>();
  appInfo->NPCInboxLifeCount = _remainingLifeCount;
  appInfo->NPCInboxLifeBeginTime = GetLastLoginTime();
  dataManager->SetData(appInfo);
}

void InboxLifeManager::SetRemainingLifeCount(int count) {
  _remainingLifeCount = count;
  Preferences::SetInt(NPCInboxLifeCount, count);
  KeepInSave();
}

void InboxLifeManager::SetMessageRecieved(bool received) {
  _messsageRecieved = received;
  Preferences::SetInt(NPCInboxLifeRecieved, received ? 1 : 0);
}

std::optional<std::int64_t> InboxLifeManager::GetLastLoginTime() const {
  if (!Preferences::HasKey(NPCInboxLifeBeginTime)) return std::nullopt;
  return Unpack(Preferences::GetString(NPCInboxLifeBeginTime));
}

void InboxLifeManager::SetLastLoginTime(std::int64_t serverSeconds) {
  Preferences::SetString(NPCInboxLifeBeginTime, Pack(serverSeconds));
  KeepInSave();
}

bool InboxLifeManager::IsRewardReady() {
  if (_remainingLifeCount > MaxGivenLifeCount) return false;
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  const std::optional<std::int64_t> begin = GetLastLoginTime();
  if (!begin) {
    SetLastLoginTime(now);
    return false;
  }
  if (now - *begin < _interval) return _remainingLifeCount > 0;
  SetRemainingLifeCount(MaxGivenLifeCount);
  SetMessageRecieved(true);
  SetLastLoginTime(now);
  return true;
}

}  // namespace quimbrell
