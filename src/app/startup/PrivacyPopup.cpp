/*
 * Ties the consent buttons to their actions and keeps the answer in the preferences, where
 * IsAccepted reads it back without needing a popup. Refusing stores nothing, so the question stays
 * open.
 */
#include "app/startup/PrivacyPopup.h"

#include "app/LegalPages.h"
#include "app/QuitHelper.h"
#include "backend/sdk/payment/AdsManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"

namespace quimbrell {

using engine::Preferences;

namespace {

// Consents already given are stored under this exact spelling; with another one IsAccepted would
// no longer find them.
constexpr char acceptedKey[] = "PrivacyAcception";

}  // namespace

ENGINE_COMPONENT(PrivacyPopup);

bool PrivacyPopup::IsAccepted() { return Preferences::GetInt(acceptedKey) != 0; }

void PrivacyPopup::Fields(engine::Archive& a) {
  a("AcceptButton", AcceptButton);
  a("RefuseButton", RefuseButton);
  a("PrivacyButton", PrivacyButton);
  a("TermsButton", TermsButton);
}

void PrivacyPopup::OnStart() {
  OnTap(AcceptButton, &PrivacyPopup::Accept);
  OnTap(RefuseButton, [] { QuitHelper::TriggerQuit("PrivacyPopup"); });
  OnTap(PrivacyButton, LegalPages::OpenPrivacyPolicy);
  OnTap(TermsButton, LegalPages::OpenTermsOfService);
}

void PrivacyPopup::Accept() {
  adsManager->SendUserAgree();
  // Set and saved before the popup closes, so whatever follows the closing already finds
  // IsAccepted true.
  Preferences::SetInt(acceptedKey, 1);
  Preferences::Save();
  LogManager::LogAction(LogConstants::PRIVACY_ACCEPTANCE);
  Close();
}

}  // namespace quimbrell
