#pragma once

#include "core/managers/BaseService.h"

namespace quimbrell {

struct ClanJoinSignal;

class IClanJoinController {
 public:
  virtual ~IClanJoinController() = default;
  virtual bool CanIJoin() const = 0;
  virtual bool CanISendJoinRequest() const = 0;
  virtual bool CanICreate() const = 0;
};

// Counts the clubs joined on one server day (UTC), and stops direct joins after ten. Every club entered
// counts: created, joined or accepted into.
class ClanJoinController : public BaseService, public IClanJoinController {
 public:
  static constexpr int DailyJoinLimit = 10;
  static constexpr const char* CountKey = "ClanJoinController.Count";
  static constexpr const char* DayKey = "ClanJoinController.Day";

  bool CanIJoin() const override { return DailyJoinedClanCount < DailyJoinLimit; }
  bool CanISendJoinRequest() const override { return true; }
  bool CanICreate() const override { return true; }

  void OnJoin();
  void Reset();
  // Lifts the limit for this run; the raised count is stored by the next join.
  void DebugDisable() { DailyJoinedClanCount = std::numeric_limits<int>::min(); }
  void Dispose() override;

  int DailyJoinedClanCount = 0;
  int DaySinceEpoch = 0;

 private:
  engine::Routine InitializeManager() override;

  engine::Inject<engine::SignalBus> signalBus;
};

}  // namespace quimbrell
