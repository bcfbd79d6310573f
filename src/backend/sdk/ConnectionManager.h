#pragma once

#include <string_view>
#include <vector>

#include "backend/sdk/IService.h"
#include "engine/scene/Component.h"
#include "host/Device.h"

namespace NimbCore {

// Hears of the device's network.
struct IBaseConnectionSubscriber {
  virtual ~IBaseConnectionSubscriber() = default;
  virtual void OnConnectionLoss() = 0;
  virtual void OnConnectToLocal() = 0;
  virtual void OnConnectToMobil() = 0;
  // Once each time the device stays offline for the subscriber's delay.
  virtual void LateConnectionLoss() = 0;
};

// Hears of the backend as well.
struct IConnectionSubscriber : IBaseConnectionSubscriber {
  virtual void OnNimbConnectionLoss() = 0;
  virtual void OnNimbConnectionRestored() = 0;
  virtual void OnNimbInitConnectionFail() = 0;
  virtual void OnTokenExpire() = 0;
  virtual void OnBannedUser() = 0;
  virtual void OnUnknownError() = 0;
};

// Knows whether there is a network, by polling, and whether the backend answers, by how calls turn out.
class ConnectionManager : public engine::Component, public IManager, public IService {
 public:
  using Subscriber = engine::Ref<IBaseConnectionSubscriber>;

  bool IsReady() const override { return isReady; }
  engine::Routine WaitForActivation(engine::Action<> callback = {});
  void Save() override {}

  // From a component: AddDelegate({this, this}, 10). A delay of 0 asks for no late loss.
  void AddDelegate(Subscriber subscriber, float lateLossDelay = 0);
  void RemoveDelegate(Subscriber subscriber);

  host::Reachability GetNetworkState() const;                     // right now
  host::Reachability GetNetworkStatus() const { return status; }  // at the last poll
  std::string_view GetNetworkType() const;
  bool HasNetworkConnection() const { return status != host::Reachability::NotReachable; }
  bool HasNimbConnection() const { return nimbConnection; }
  bool HasNimbAndNetworkConnection() const { return HasNetworkConnection() && nimbConnection; }

  engine::Event<> OnConnectionLoss;
  engine::Event<> OnConnectToLocal;
  engine::Event<> OnConnectToMobil;
  engine::Event<> OnNimbConnectionLoss;
  engine::Event<> OnNimbConnectionRestored;  // also at the first answer of a run
  engine::Event<> OnNimbInitConnectionFail;
  engine::Event<> OnTokenExpire;
  engine::Event<> OnBannedUser;
  engine::Event<> OnUnknownError;

 private:
  struct Delegate {
    Subscriber subscriber;
    float lateLossDelay = 0;
    bool wasToldOfLateLoss = false;
    engine::Lifetime subscriptions;
  };

  void OnStart() override;
  void WatchBackend();
  engine::Routine PollNetwork();
  void Broadcast();
  void ReportLateLosses();
  void OnBackendAnswered();
  void OnBackendLost();

  engine::InjectOptional<float> connectionCheckPeriod{"Check Period"};
  engine::InjectOptional<bool> forceOffline{"Force Offline"};

  std::vector<std::shared_ptr<Delegate>> delegates;
  host::Reachability status = host::Reachability::NotReachable;
  std::optional<double> offlineSince;
  bool isReady = false;
  bool nimbInitSuccess = false;
  bool nimbConnection = false;
};

}  // namespace NimbCore
