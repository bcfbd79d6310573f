/*
 * Joins a fixed path to the backend address as it stands at the call, so that address must be set
 * first.
 */
#include "app/LegalPages.h"

#include "backend/sdk/NimbConfig.h"
#include "host/Launcher.h"

namespace quimbrell {

namespace {

void Open(const char* path) { host::Launcher::Get().OpenUrl(NimbCore::NimbConfig::backendAddress + path); }

}  // namespace

void LegalPages::OpenTermsOfService() { Open("/yszc/termsofservice.html"); }

void LegalPages::OpenPrivacyPolicy() { Open("/yszc/privacypolicy.html"); }

}  // namespace quimbrell
