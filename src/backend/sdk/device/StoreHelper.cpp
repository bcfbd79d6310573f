/*
 * Reads the store's address from the settings at each call and passes it to the launcher.
 */
#include "backend/sdk/device/StoreHelper.h"

#include "backend/sdk/NimbManager.h"
#include "host/Launcher.h"

namespace NimbCore {

void StoreHelper::OpenStoreLink(const NimbManager& nimbManager) {
  host::Launcher::Get().OpenUrl(nimbManager.getSettings("storeUrlGgl", ""));
}

}  // namespace NimbCore
