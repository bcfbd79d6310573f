#pragma once

#include "data/logs/ILogger.h"
#include "engine/injection/Container.h"

namespace quimbrell {

class DataManager;

// Adds versions, the player's standing and the scene to log entries. What is not known yet is -1 or empty.
class LogExtraHandler : public ILogExtraHandler, public engine::IInitializable, public engine::IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;

  LogExtra GetAccessExtra() const override { return GenerateLog(Access); }
  LogExtra GetActionExtra() const override { return GenerateLog(Action); }
  LogExtra GetStateExtra() const override { return GenerateLog(State); }
  LogExtra GetPaymentExtra() const override { return GenerateLog(Payment); }
  LogExtra GetDevExtra() const override { return GenerateLog(Dev); }
  LogExtra GetDiffExtra() const override { return GenerateLog(Diff); }

  // Set by the preloader and the level manager, once they know.
  static inline std::string BundleVersion;
  static inline int LevelVersionCode = -1;
  static inline std::int64_t LevelUpdateTime = -1;

 private:
  enum LogType { None = 0, Access = 1, Action = 2, State = 4, Payment = 8, Dev = 16, Diff = 32 };

  LogExtra GenerateLog(LogType kind) const;
  template <class T>
  std::shared_ptr<T> GetDataSafe() const;
  int GetScoreValue(const std::string& id) const;

  engine::InjectOptional<DataManager> dataManager;
};

}  // namespace quimbrell
