#pragma once

#include "core/managers/BaseManager.h"

namespace quimbrell {

class CheatManager;
class DataManager;

// Two story characters give the player 2 lives every two days, through the inbox. Kept in the preferences,
// and in the save too, which holds over them at start-up: lives taken from a gift reach the disk in the save,
// and the count that they leave in the preferences only after it.
class InboxLifeManager : public BaseManager {
 public:
  static constexpr const char* NPCInboxLifeBeginTime = "NPCInboxLifeBeginTime";
  static constexpr const char* NPCInboxLifeCount = "NPCInboxLifeCount";
  static constexpr const char* NPCInboxLifeRecieved = "NPCInboxLifeRecieved";
  static constexpr const char* NPCInboxLifeCheat = "NPCInboxLifeCheat";
  static constexpr const char* NPCInboxLifeCheatInterval = "NPCInboxLifeCheatInterval";
  static constexpr int MaxGivenLifeCount = 2;

  int RemainingLifeCount() const { return _remainingLifeCount; }
  void SetRemainingLifeCount(int count);
  bool MessageRecieved() const { return _messsageRecieved; }
  void SetMessageRecieved(bool received);

  // Whether the inbox offers the lives. The first call starts the first interval; one after its end starts a
  // gift of 2, whatever was left of the last.
  bool IsRewardReady();
  std::optional<std::int64_t> GetLastLoginTime() const;  // server seconds
  void SetLastLoginTime(std::int64_t serverSeconds);

 private:
  bool IsUseAssetLoader() const override { return false; }
  engine::Routine InitializeManager() override;
  void ReadSave();
  void KeepInSave();

  engine::Inject<CheatManager> cheatManager;
  engine::Inject<DataManager> dataManager;
  std::int64_t _interval = 172800;
  int _remainingLifeCount = 0;
  bool _messsageRecieved = false;
};

}  // namespace quimbrell
