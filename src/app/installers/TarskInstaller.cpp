/*
 * Binds the backend's connection and session classes and hands them their settings as values, each
 * limited to the one class that takes it. The names keep apart values of one type, such as the two
 * offline switches, which are both bool.
 */
#include "app/installers/TarskInstaller.h"
#include "social/accounts/PlayerChangeListener.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/RoutineManager.h"

namespace quimbrell {

ENGINE_COMPONENT(TarskInstaller);

void TarskSettings::Fields(engine::Archive& a) {
  a("CheckPeriod", CheckPeriod);
  a("EnableOfflineMode", EnableOfflineMode);
  a("Platform", Platform);
  a("ForceOfflineConnection", ForceOfflineConnection);
  a("ForcedUniqueIdentifier", ForcedUniqueIdentifier);
}

void TarskInstaller::InstallBindings(engine::Container& container) {
  using namespace NimbCore;

  container.BindValue(Settings.ForceOfflineConnection).Named("Force Offline").OnlyFor<ConnectionManager>();
  container.BindValue(Settings.CheckPeriod).Named("Check Period").OnlyFor<ConnectionManager>();
  container.Bind<ConnectionManager>();
  // The routine manager already exists as a singleton, so the container is given that instance.
  container.BindInstance(RoutineManager::Instance());

  container.Signals().Declare<AppUserIdConflictSignal, PlayerChangedSignal>(
      engine::SignalBus::SubscriberRequired);
  container.BindValue(Settings.EnableOfflineMode).Named("Enable Offline").OnlyFor<NimbManager>();
  // Read once, here, so a forced platform must be set before the bindings are installed.
  container.BindValue(forcedPlatform.value_or(Settings.Platform)).OnlyFor<NimbManager>();
  container.Bind<NimbManager>();
  container.Bind<PlayerChangeListener>();
}

}  // namespace quimbrell
