/*
 * Tracks two separate things, the device's network and the backend, and passes changes on to
 * subscribers. The network side is a loop that compares the present state with the last one, then
 * either broadcasts the change or checks how long the device has been offline. The backend side is
 * driven by the events of ServerStatusHandler and two flags. AddDelegate connects a subscriber to
 * the manager's events through a Delegate, whose Lifetime owns the subscriptions.
 */
#include "backend/sdk/ConnectionManager.h"

#include "backend/sdk/transport/ServerStatusHandler.h"
#include "engine/Engine.h"

namespace NimbCore {
namespace {

using host::Reachability;

constexpr float defaultCheckPeriod = 0.5f;

template <class Interface>
void Relay(engine::Event<>& event, engine::Owner owner, engine::Ref<Interface> subscriber,
           void (Interface::*method)()) {
  // The Ref is tested at each firing, so a subscriber that has gone is passed over rather than
  // called.
  event.Subscribe(owner, [subscriber, method] {
    if (subscriber) std::invoke(method, *subscriber);
  });
}

}  // namespace

ENGINE_COMPONENT(ConnectionManager);

engine::Routine ConnectionManager::WaitForActivation(engine::Action<> callback) {
  // Holds a Ref instead of a bare this, since the wait may outlast the component; the condition
  // then stays false and the callback is not run.
  co_await engine::Until([self = engine::Ref(this)] { return self && self->isReady; });
  engine::CallOnce(callback);
}

// Does not report the present state to the newcomer, which hears from the next change on. Adding
// one subscriber twice makes two entries and two calls per event; RemoveDelegate erases both.
void ConnectionManager::AddDelegate(Subscriber subscriber, float lateLossDelay) {
  if (!subscriber) return;
  std::erase_if(delegates, [](const auto& delegate) { return !delegate->subscriber; });
  const engine::Owner owner =
      delegates.emplace_back(std::make_shared<Delegate>(subscriber, lateLossDelay))->subscriptions;
  Relay(OnConnectionLoss, owner, subscriber, &IBaseConnectionSubscriber::OnConnectionLoss);
  Relay(OnConnectToLocal, owner, subscriber, &IBaseConnectionSubscriber::OnConnectToLocal);
  Relay(OnConnectToMobil, owner, subscriber, &IBaseConnectionSubscriber::OnConnectToMobil);

  const auto full = subscriber.As<IConnectionSubscriber>();
  if (!full) return;
  Relay(OnNimbConnectionLoss, owner, full, &IConnectionSubscriber::OnNimbConnectionLoss);
  Relay(OnNimbConnectionRestored, owner, full, &IConnectionSubscriber::OnNimbConnectionRestored);
  Relay(OnNimbInitConnectionFail, owner, full, &IConnectionSubscriber::OnNimbInitConnectionFail);
  Relay(OnTokenExpire, owner, full, &IConnectionSubscriber::OnTokenExpire);
  Relay(OnUnknownError, owner, full, &IConnectionSubscriber::OnUnknownError);
  Relay(OnBannedUser, owner, full, &IConnectionSubscriber::OnBannedUser);
}

void ConnectionManager::RemoveDelegate(Subscriber subscriber) {
  std::erase_if(delegates, [&](const auto& delegate) { return delegate->subscriber == subscriber; });
}

Reachability ConnectionManager::GetNetworkState() const {
  return forceOffline && *forceOffline ? Reachability::NotReachable : host::Device::Get().GetReachability();
}

std::string_view ConnectionManager::GetNetworkType() const {
  if (status == Reachability::CarrierData) return "cellular";
  return status == Reachability::LocalNetwork ? "wifi" : "undefined";
}

void ConnectionManager::OnStart() {
  status = GetNetworkState();
  WatchBackend();
  // Set before the broadcast, so a listener that asks finds the manager ready. The polling starts
  // with a wait, so this first broadcast is what tells the state at the start.
  isReady = true;
  Broadcast();
  Run(PollNetwork());
}

void ConnectionManager::WatchBackend() {
  ServerStatusHandler::onInitConnectionFail.Subscribe(this, [this] {
    OnNimbInitConnectionFail.Fire();
    nimbConnection = false;
  });
  ServerStatusHandler::onConnectionLoss.Subscribe(this, &ConnectionManager::OnBackendLost);
  ServerStatusHandler::onConnectionSuccess.Subscribe(this, &ConnectionManager::OnBackendAnswered);
  ServerStatusHandler::onTokenExpire.Subscribe(this, [this] { OnTokenExpire.Fire(); });
  ServerStatusHandler::onBannedUser.Subscribe(this, [this] { OnBannedUser.Fire(); });
  ServerStatusHandler::onUnknownPermissionError.Subscribe(this, [this] { OnUnknownError.Fire(); });
}

engine::Routine ConnectionManager::PollNetwork() {
  while (true) {
    co_await engine::Seconds(connectionCheckPeriod ? *connectionCheckPeriod : defaultCheckPeriod);
    const Reachability before = std::exchange(status, GetNetworkState());
    // A listener's failure must not end the polling.
    engine::Protect([&] { status == before ? ReportLateLosses() : Broadcast(); });
  }
}

// A switch from wifi to cellular passes here too. The reset ends the current offline spell and
// lets late losses be told again in the next one.
void ConnectionManager::Broadcast() {
  offlineSince.reset();
  for (const auto& delegate : delegates) delegate->wasToldOfLateLoss = false;

  if (status == Reachability::LocalNetwork) return OnConnectToLocal.Fire();
  if (status == Reachability::CarrierData) return OnConnectToMobil.Fire();
  if (!OnConnectionLoss.HasSubscribers()) return;
  offlineSince = engine::Time::Now();
  OnConnectionLoss.Fire();
}

void ConnectionManager::ReportLateLosses() {
  if (!offlineSince) return;
  const double offlineFor = engine::Time::Now() - *offlineSince;
  // A subscriber may add or remove delegates while being told, so the loop runs over a copy. Weak
  // pointers let it skip an entry that was removed on the way.
  for (const auto& entry : std::vector<std::weak_ptr<Delegate>>(delegates.begin(), delegates.end())) {
    const auto delegate = entry.lock();
    if (!delegate || !delegate->subscriber) continue;
    // With a delay of 10, an offline time of 9.8 seconds is skipped and one of 10.3 is told.
    if (delegate->lateLossDelay <= 0 || delegate->lateLossDelay > offlineFor) continue;
    if (!std::exchange(delegate->wasToldOfLateLoss, true)) delegate->subscriber->LateConnectionLoss();
  }
}

void ConnectionManager::OnBackendAnswered() {
  if (!nimbConnection) OnNimbConnectionRestored.Fire();
  nimbInitSuccess = nimbConnection = true;
}

// Before the first answer of the run, each failure is told as a failed start. After it, a loss is
// told once, and further failures stay silent until an answer sets nimbConnection again.
void ConnectionManager::OnBackendLost() {
  if (!nimbInitSuccess) {
    OnNimbInitConnectionFail.Fire();
  } else if (nimbConnection) {
    OnNimbConnectionLoss.Fire();
  }
  nimbConnection = false;
}

}  // namespace NimbCore
