#pragma once

#include <string>

#include "backend/sdk/IService.h"
#include "engine/injection/Container.h"

namespace quimbrell {

// A long-lived component that initialises as soon as its own condition holds. There is no central start
// list: the order in which services become ready follows from what each one waits for.
class BaseService : public engine::Component, public NimbCore::IService, public engine::IDisposable {
 public:
  bool IsReady() const override { return _isReady; }
  void Dispose() override {}

  // Await it, or Run it with a callback. It never ends for a service that never becomes ready.
  engine::Routine WaitForActivation(engine::Action<> callback = nullptr);

 protected:
  virtual bool CanInitialize() const { return true; }
  // Calls SetManagerReady when it is done.
  virtual engine::Routine InitializeManager() = 0;
  virtual engine::Routine RunStartup();
  void SetManagerReady();

 private:
  void OnStart() final { Run(RunStartup()); }
  std::string TimerKey() const;

  bool _isReady = false;
};

}  // namespace quimbrell
